// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/runprogram.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

namespace {

// Runs the built command line program as a child process and compares its exit code, stdout and
// stderr with the expected text. Tests build scratch folders, hand them over as the PLAYER
// argument through RunProgram, and go through RunShell where a shell has to change folder, make a
// link or join the two streams. The exit codes tell outcomes apart: 0 for success, 1 where no
// songs are found or the root is refused, 2 for a usage error, a missing folder or a failed write.
// The last two tests leave the work to a tmpfs script and read back the report it prints.
const char* const kDoneLine = "Done. Plugoff player and enjoy listening to your music.\n";

#ifndef _WIN32
// Mounts and shells: Linux only.
std::string TmpfsScript() {
    return std::string(PLUMDECK_TEST_SCRIPTS) + "/tmpfs_player.sh";
}

// Root can make a private mount namespace; everyone else skips, visibly.
bool CanMount(std::string& why) {
    // The reason is filled in only when the answer is false, and the callers pass it to GTEST_SKIP
    // so that the test log says what was lacking.
    if (!IsRoot()) {
        why = "needs root for a private tmpfs mount (unshare -m)";
        return false;
    }
    // Being root is not enough in a container that forbids new namespaces, so a trial run of a
    // command that does nothing settles it before a test depends on it.
    if (RunShell("unshare -m true").exitCode != 0) {
        why = "unshare -m is not permitted here";
        return false;
    }
    return true;
}

#endif

// A usage error is one line that says what is wrong, and where the help is.
TEST(Cli, UsageErrorsExitTwoWithOneLineAndWhereTheHelpIs) {
    // Each row pairs the arguments after the program name with the first line of the error. An
    // empty list means no command, while an empty string is a PLAYER that was given and is empty.
    // In "-0x" the 0 is accepted and the x refused, and "-weird-folder" is read as bundled
    // letters, so the complaint is about its first one, w. After "--" even "--help" is taken as a
    // command name.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{}, "missing command"},
        {{"lst"}, "unknown command 'lst'"},
        {{"list", "a", "b"}, "too many arguments"},
        {{"list", "--bogus"}, "unrecognized option '--bogus'"},
        {{"--bogus", "list"}, "unrecognized option '--bogus'"},
        {{"list", "--null=yes"}, "option '--null' doesn't allow an argument"},
        {{"--help", "x"}, "unknown command 'x'"},
        {{"help", "x"}, "help takes no arguments"},
        {{"--", "--help"}, "unknown command '--help'"},
        {{"list", "-weird-folder"}, "invalid option -- 'w'"},
        {{"-0x", "list"}, "invalid option -- 'x'"},
        {{"list", ""}, "PLAYER is empty"},
        {{"list", "--", ""}, "PLAYER is empty"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {CliPath()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramResult result = RunProgram(argv);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(c.args);
        // The whole of stderr is compared, so an extra line fails the row just as a wrong one
        // does.
        EXPECT_EQ(result.err, "plumdeck-cli: " + c.line +
                                  "\nTry 'plumdeck-cli --help' for more information.\n");
        EXPECT_TRUE(result.out.empty());
    }
}

// As getopt_long takes them: long options cut to any part that names one
// alone, short ones bundled, before and after the verb.
TEST(Cli, LongOptionsMayBeCutAndShortOnesBundled) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    // The M4A file tells the two kinds of listing apart: it shows up with --all or --all-f and
    // stays out with --nu alone.
    player.Write("b.M4A");
    // The expected help and version texts come from the program itself, so this test covers how
    // options are recognised and leaves the wording to the two tests after it.
    const ProgramResult usage = RunProgram({CliPath(), "--help"});
    const ProgramResult version = RunProgram({CliPath(), "--version"});
    // The / operator binds tighter than +, so the path is joined first and the ending added after
    // it. The ending is the character '\0' because the literal "\0" would be appended as a C
    // string of length zero and the separator would be lost.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"-0h"}, usage.out},
        {{"list", "--he"}, usage.out},
        {{"--vers", "list"}, version.out},
        {{"list", "--nu", player.Path()}, player / "a.mp3" + '\0'},
        {{"--all", "list", "-0", player.Path()}, player / "a.mp3" + '\0' + player / "b.M4A" + '\0'},
        {{"list", player.Path(), "--all-f"}, player / "a.mp3\n" + player / "b.M4A\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {CliPath()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramResult result = RunProgram(argv);
        EXPECT_EQ(result.exitCode, 0) << testing::PrintToString(c.args) << result.err;
        EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.args);
    }
}

// Help wins over whatever else is given: the folder /nowhere raises no complaint, and with both
// --help and --version the one given first decides. The next test has that pair the other way
// round and expects the version.
TEST(Cli, HelpFromAnyPlaceEndsWithWhereToReportBugs) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"-h"},
                                               {"help"},
                                               {"list", "--help"},
                                               {"restore", "-h"},
                                               {"check", "/nowhere", "--help"},
                                               {"--help", "list"},
                                               {"--help", "--version"}}) {
        std::vector<std::string> argv = {CliPath()};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProgramResult help = RunProgram(argv);
        EXPECT_EQ(help.exitCode, 0) << testing::PrintToString(args);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(help.out.rfind("Usage: plumdeck-cli list|restore|check [PLAYER]", 0), 0u)
            << testing::PrintToString(args);
        const std::string last = "\nReport bugs to: https://github.com/plumdeck/plumdeck/issues\n";
        // This has to stop the test, because with a shorter output the unsigned subtraction on the
        // next line would wrap to a huge position and substr would throw.
        ASSERT_GE(help.out.size(), last.size());
        EXPECT_EQ(help.out.substr(help.out.size() - last.size()), last);
        EXPECT_TRUE(help.err.empty()) << help.err;
    }
}

TEST(Cli, VersionTellsCopyrightAndLicenceForBothSpellings) {
    const ProgramResult version = RunProgram({CliPath(), "--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The first line is cut at the newline and must match entirely. PLUMDECK_VERSION is joined to
    // the text before it by the compiler, so it must be defined as a string literal.
    EXPECT_EQ(version.out.substr(0, version.out.find('\n')),
              "plumdeck-cli (Plumdeck) " PLUMDECK_VERSION);
    EXPECT_NE(version.out.find("\nCopyright (C) 2026 The Plumdeck developers\n"),
              std::string::npos);
    EXPECT_NE(version.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos);
    EXPECT_NE(version.out.find("\nThere is NO WARRANTY"), std::string::npos);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-V"}, {"list", "--version"}, {"--version", "--help"}}) {
        std::vector<std::string> argv = {CliPath()};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProgramResult same = RunProgram(argv);
        EXPECT_EQ(same.exitCode, 0) << testing::PrintToString(args);
        EXPECT_EQ(same.out, version.out) << testing::PrintToString(args);
    }
}

#ifndef _WIN32
// Through sh -c: Linux only.
TEST(Cli, DoubleDashEndsTheOptions) {
    ScratchDir top;
    // These are folder names that would be read as options if they came without "--"; the usage
    // table above shows "-weird-folder" failing that way.
    for (const std::string name : {"-weird-folder", "--help", "-V"}) {
        top.Write(name + "/song.mp3");
        // The iPod_Control folder is what makes the scratch folder count as a player; without it
        // list would refuse the folder.
        top.MakeFolder(name + "/iPod_Control");
        // The name has to be relative to look like an option, since an absolute path starts with a
        // slash, hence the cd. The three values arrive as $1 to $3 and are never pasted into the
        // script, so the shell does not interpret their characters.
        const ProgramResult listed =
            RunShell("cd \"$1\" && \"$2\" list -- \"$3\"", {top.Path(), CliPath(), name});
        EXPECT_EQ(listed.exitCode, 0) << name << ": " << listed.err;
        EXPECT_EQ(listed.out, top / name + "/song.mp3\n");
    }
}

#endif

TEST(Cli, PlayerMustBeAFolder) {
    ScratchDir dir;
    dir.Write("file");
    // A plain file gets the same message and the same exit code 2 as a missing name. Exit code 1
    // is kept for a folder that exists and yields no songs.
    for (const std::string& player : {dir / "missing", dir / "file"}) {
        for (const char* command : {"list", "restore"}) {
            const ProgramResult result = RunProgram({CliPath(), command, player});
            EXPECT_EQ(result.exitCode, 2);
            EXPECT_NE(result.err.find(player + ": no such folder"), std::string::npos)
                << result.err;
            EXPECT_TRUE(result.out.empty());
        }
    }
}

TEST(Cli, ListPrintsTheLinesAndTellsTheOutcome) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("Music/b.mp3");
    player.Write("Music/A.MP3");
    player.Write("cover.jpg");
    const ProgramResult found = RunProgram({CliPath(), "list", player.Path()});
    EXPECT_EQ(found.exitCode, 0);
    // Files were written with b before A, and the listing comes sorted by name. The extension
    // counts in either letter case, and the jpg is left out.
    EXPECT_EQ(found.out, player / "Music/A.MP3\n" + player / "Music/b.mp3\n");

    ScratchDir empty(ScratchDir::Layout::Player);
    const ProgramResult none = RunProgram({CliPath(), "list", empty.Path()});
    EXPECT_EQ(none.exitCode, 1);
    // The message goes to stderr, so a program reading the list from stdout gets nothing at all
    // instead of a line that looks like a path.
    EXPECT_EQ(none.err, "no mp3 files found :(\n");
    EXPECT_EQ(none.out, "");
}

#ifndef _WIN32
// Links and sh -c: Linux only (tests/windows has the drive and reparse point cases).
TEST(Cli, RelativeAndLinkedPlayerNamesGiveTheCanonicalRoot) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    ScratchDir links;
    ASSERT_EQ(RunShell("ln -s \"$1\" \"$2\"", {player.Path(), links / "ipod"}).exitCode, 0);
    // The name given is a link with a slash at its end. Neither shows in the output, which starts
    // with the real path of the scratch folder and a single slash.
    const ProgramResult viaLink = RunProgram({CliPath(), "list", links / "ipod/"});
    EXPECT_EQ(viaLink.out, player / "a.mp3\n");
    const ProgramResult relative =
        RunShell("cd \"$1\" && \"$2\" list .", {player.Path(), CliPath()});
    EXPECT_EQ(relative.out, player / "a.mp3\n");
}

#endif

TEST(Cli, SystemRootIsRefusedForBothCommands) {
    for (const char* command : {"list", "restore"}) {
        const ProgramResult result = RunProgram({CliPath(), command, SystemTopFolder()});
        EXPECT_EQ(result.exitCode, 1) << command;
        // Both commands give the same two lines here. Restore stops before its own result line, so
        // stdout is empty, unlike the failed restore in the next test.
        EXPECT_EQ(result.err, "Plumdeck must run from the iPod device!\n..no mp3 files found :(\n");
        EXPECT_EQ(result.out, "");
    }
    // Restore must not have made its folder at the top of the system. The name is added without a
    // slash, which relies on SystemTopFolder ending in a separator.
    EXPECT_FALSE(PathExists(SystemTopFolder() + "iPod_Control"));
}

TEST(Cli, RestorePrintsItsLinesThenTheResult) {
    ScratchDir player(ScratchDir::Layout::Player);
    player.Write("a.mp3");
    const ProgramResult done = RunProgram({CliPath(), "restore", player.Path()});
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.out, "Done. Plugoff player and enjoy listening to your music.\n");
    // One song makes a file of 18 + 558 = 576 bytes, the same size the disk full test expects of
    // the list that survives.
    EXPECT_EQ(ReadFileBytes(player / "iPod_Control/iTunes/iTunesSD").size(), 18u + 558u);

    ScratchDir empty(ScratchDir::Layout::Player);
    const ProgramResult failed = RunProgram({CliPath(), "restore", empty.Path()});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "no mp3 files found\n");
    EXPECT_EQ(failed.out, "Action failed. :( \n");
    // A restore that fails leaves the player as it was: iPod_Control came with the layout, and no
    // iTunes folder has been added inside it.
    EXPECT_EQ(ListFolder(empty.Path()), std::vector<std::string>{"iPod_Control"});
    EXPECT_TRUE(ListFolder(empty / "iPod_Control").empty());
}

#ifndef _WIN32
// Through sh -c: Linux only.
// stdout holds only the listed paths and the result lines; every other line
// goes to stderr. Where both go to one place, as on a terminal, the lines
// keep the order in which they were said.
TEST(Cli, LinesForAPersonGoToStderrInTheirOrder) {
    ScratchDir player(ScratchDir::Layout::Player);
    // The path is 200 + 1 + 60 + 4 = 265 characters, and the message counts a leading slash as
    // well, which gives 266, over the limit of 261. It is split into two names because Linux file
    // systems commonly allow no more than 255 bytes in one name.
    const std::string longSong = std::string(200, 'd') + "/" + std::string(60, 'l') + ".mp3";
    player.Write(longSong);
    player.Write("a.mp3");
    const std::string leftOut =
        "Name too long for the player (266 characters, at most 261), left out: /" + longSong + "\n";
    ScratchDir folder;
    // This folder holds a song but no iPod_Control, so it is refused for not being a player and
    // not for being empty.
    folder.Write("song.mp3");
    const std::string refused = folder.Path() +
                                " is not the top folder of a player: name the folder that holds "
                                "iPod_Control.\nPlumdeck must run from the iPod device!\n..no "
                                "mp3 files found :(\n";
    // The order of the rows matters: check finds the list in step only because the restore row
    // before it has written one for the same player. It counts 1 song, since the one with the long
    // name is left out. List still prints that path on stdout and says on stderr that the player
    // cannot take it.
    const struct {
        const char* command;
        std::string player;
        std::string out;
        std::string both; // stdout and stderr into one pipe
    } cases[] = {
        {"list", player.Path(), player / longSong + "\n" + player / "a.mp3\n",
         player / longSong + "\n" + leftOut + player / "a.mp3\n"},
        {"restore", player.Path(), std::string(kDoneLine), leftOut + kDoneLine},
        {"check", player.Path(), "iTunesSD is in step with the player: 1 songs.\n",
         leftOut + "iTunesSD is in step with the player: 1 songs.\n"},
        {"list", folder.Path(), "", refused},
        {"restore", folder.Path(), "", refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.player);
        const ProgramResult apart = RunProgram({CliPath(), c.command, c.player});
        EXPECT_EQ(apart.out, c.out);
        // With both streams in one pipe the order of writing becomes visible. If the program held
        // stdout back until it ended, the note about the long name would come before the path it
        // follows here.
        const ProgramResult both =
            RunShell("\"$1\" \"$2\" \"$3\" 2>&1", {CliPath(), c.command, c.player});
        EXPECT_EQ(both.out, c.both);
    }
}

// Private tmpfs mounts: Linux only.
TEST(Cli, DeviceRootIsTheMountPointOfTheExecutable) {
    std::string why;
    if (!CanMount(why)) {
        GTEST_SKIP() << why;
    }
    // Room for two copies of the program, which passes 8 MiB in a sanitizer
    // build.
    const ProgramResult result = RunProgram({TmpfsScript(), "64m", "mountpoint", CliPath()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The script reports the mount point, which the test cannot know beforehand. The value starts
    // after the 5 characters of "root=": for "root=/mnt/x" the newline is at 11, so 11 - 5 = 6
    // characters are taken.
    const std::string root = result.out.substr(5, result.out.find('\n') - 5);
    const std::string listing = root + "/Music/Song.mp3\n" + root + "/top.MP3\n";
    // The same listing is expected under both headings, with paths that start at the mount point
    // each time.
    EXPECT_EQ(result.out, "root=" + root + "\n--top\n" + listing + "--sub\n" + listing);
}

TEST(Cli, DiskFullNamesTheFileAndKeepsThePreviousList) {
    std::string why;
    if (!CanMount(why)) {
        GTEST_SKIP() << why;
    }
    const ProgramResult result = RunProgram({TmpfsScript(), "2m", "diskfull", CliPath()});
    // This is the exit code of the script. The code of the program under test is part of the
    // report, as "exit=2".
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("exit=2\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("iPod_Control/iTunes/iTunesSD: No space left on device"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("stderr=plumdeck-cli: cannot write /"), std::string::npos);
    EXPECT_NE(result.out.find("previous=whole\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("size=576\n"), std::string::npos) << result.out;
    // A write that runs out of space must take its partial file away with it, besides leaving the
    // earlier list whole.
    EXPECT_NE(result.out.find("leftover=0\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("stdout=\n"), std::string::npos) << "no result line on stdout";
}

#endif

} // namespace
