// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;

// Makes a label known to assistive technology as a heading, not as plain
// text, under its accessible name (its text unless one is set).
void MarkAsHeading(QLabel& label);
