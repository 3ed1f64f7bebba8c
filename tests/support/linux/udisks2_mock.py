# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in for udisks2, for python-dbusmock.

It starts with no drive. The test plugs drives in, mounts and unmounts their
file systems and unplugs them through the methods on org.freedesktop.DBus.Mock
below; each sends the signals udisks2 sends for it (InterfacesAdded,
PropertiesChanged of MountPoints, InterfacesRemoved). Unmount, PowerOff and
Eject do what udisks2 does, are recorded in order with the object they were
called on (Calls), and fail with an error of udisks2's when told to (FailNext).
'''

import dbus

from dbusmock import MOCK_IFACE, OBJECT_MANAGER_IFACE, mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

BLOCK = 'org.freedesktop.UDisks2.Block'
FILESYSTEM = 'org.freedesktop.UDisks2.Filesystem'
DRIVE = 'org.freedesktop.UDisks2.Drive'

CALLS = []
FAILURES = {}


def drive_path(name):
    return MAIN_OBJ + '/drives/' + name


def block_path(name):
    return MAIN_OBJ + '/block_devices/' + name + '1'


def mount_points(folders):
    return dbus.Array([dbus.ByteArray(f.encode() + b'\0') for f in folders], signature='ay')


def fail_if_told(method):
    failure = FAILURES.pop(method, None)
    if failure is not None:
        raise dbus.exceptions.DBusException(failure[1], name=failure[0])


def unmount(self, _options):
    CALLS.append('Unmount ' + self.path)
    fail_if_told('Unmount')
    self.UpdateProperties(FILESYSTEM, {'MountPoints': mount_points([])})


def unplug(name):
    manager = mockobject.objects[MAIN_OBJ]
    for path, interfaces in ((block_path(name), [BLOCK, FILESYSTEM]), (drive_path(name), [DRIVE])):
        if path in mockobject.objects:
            manager.EmitSignal(OBJECT_MANAGER_IFACE, 'InterfacesRemoved', 'oas',
                               [dbus.ObjectPath(path), interfaces])
            manager.RemoveObject(path)


def power_off(self, _options):
    CALLS.append('PowerOff ' + self.path)
    fail_if_told('PowerOff')
    unplug(self.path.rsplit('/', 1)[1])


def eject(self, _options):
    CALLS.append('Eject ' + self.path)
    fail_if_told('Eject')


def get_managed_objects(self):
    '''GetManagedObjects as dbusmock answers it, with the change a test asked
    for made once the answer is complete: its signal goes out before the
    answer, yet the answer does not hold it.'''
    answer = {dbus.ObjectPath(path): obj.props for path, obj in mockobject.objects.items()
              if path.startswith(self.path + '/')}
    if self.changes_after_answers:
        self.changes_after_answers.pop(0)()
    return answer


def load(mock, _parameters):
    del CALLS[:]
    FAILURES.clear()
    mock.changes_after_answers = []
    mock.AddMethod(OBJECT_MANAGER_IFACE, 'GetManagedObjects', '', 'a{oa{sa{sv}}}',
                   get_managed_objects)


@dbus.service.method(MOCK_IFACE, in_signature='ssssbb', out_signature='')
def AddDrive(self, name, vendor, model, id_type, can_power_off, ejectable):
    '''A USB drive is plugged in, with one partition holding a file system of id_type.'''
    drive = drive_path(name)
    self.AddObject(drive, DRIVE, {
        'Vendor': dbus.String(vendor),
        'Model': dbus.String(model),
        'Removable': dbus.Boolean(True),
        'Ejectable': dbus.Boolean(ejectable),
        'CanPowerOff': dbus.Boolean(can_power_off),
        'ConnectionBus': dbus.String('usb'),
    }, [
        ('PowerOff', 'a{sv}', '', power_off),
        ('Eject', 'a{sv}', '', eject),
    ])
    block = block_path(name)
    self.AddObject(block, BLOCK, {
        'Device': dbus.ByteArray(('/dev/' + name + '1').encode() + b'\0'),
        'Drive': dbus.ObjectPath(drive),
        'IdUsage': dbus.String('filesystem'),
        'IdType': dbus.String(id_type),
        'IdLabel': dbus.String(name.upper()),
        'HintIgnore': dbus.Boolean(False),
    }, [])
    block_object = mockobject.objects[block]
    block_object.AddProperties(FILESYSTEM, {'MountPoints': mount_points([])})
    block_object.AddMethods(FILESYSTEM, [('Unmount', 'a{sv}', '', unmount)])
    self.object_manager_emit_added(drive)
    self.object_manager_emit_added(block)


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def AddOddDrive(self, name):
    '''A drive and its partition whose properties have types udisks2 never gives them.'''
    drive = drive_path(name)
    self.AddObject(drive, DRIVE, {
        'Vendor': dbus.Int32(5),
        'Model': dbus.Array([dbus.String('iPod')], signature='s'),
        'CanPowerOff': dbus.String('yes'),
        'Ejectable': dbus.Int32(1),
    }, [])
    block = block_path(name)
    self.AddObject(block, BLOCK, {
        'Drive': dbus.String(drive),
        'IdType': dbus.Int32(11),
    }, [])
    mockobject.objects[block].AddProperties(FILESYSTEM, {
        'MountPoints': dbus.Array([dbus.String('/media/odd')], signature='s'),
    })
    self.object_manager_emit_added(drive)
    self.object_manager_emit_added(block)


@dbus.service.method(MOCK_IFACE, in_signature='ss', out_signature='')
def MountDrive(self, name, folder):
    '''The drive's file system is mounted on folder.'''
    mockobject.objects[block_path(name)].UpdateProperties(
        FILESYSTEM, {'MountPoints': mount_points([folder])})


@dbus.service.method(MOCK_IFACE, in_signature='ssu', out_signature='')
def MountAfterAnswers(self, name, folder, answers):
    '''Each of the next answers of GetManagedObjects is followed by a change it
    does not hold: the drive's Model is set again, then with the last one its
    file system is mounted on folder.'''
    drive = mockobject.objects[drive_path(name)]
    model = drive.Get(DRIVE, 'Model')

    def touch():
        drive.UpdateProperties(DRIVE, {'Model': model})

    def mount():
        mockobject.objects[block_path(name)].UpdateProperties(
            FILESYSTEM, {'MountPoints': mount_points([folder])})

    self.changes_after_answers[:] = [touch] * (answers - 1) + [mount]


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def UnplugDrive(self, name):
    '''The drive is pulled out.'''
    unplug(name)


@dbus.service.method(MOCK_IFACE, in_signature='sss', out_signature='')
def FailNext(self, method, error_name, message):
    '''The next call of method fails with that error of udisks2's.'''
    FAILURES[method] = (error_name, message)


@dbus.service.method(MOCK_IFACE, in_signature='', out_signature='as')
def Calls(self):
    '''Unmount, PowerOff and Eject as called, each with its object.'''
    return CALLS
