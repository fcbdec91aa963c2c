#pragma once

#include <stdint.h>

/// One whole run in the current directory: seeds "top.dat", offers
/// `candidate` to the table, lists it, then writes the settings word.
/// Returns the exit status: 0 when every byte reached its file and the
/// console, 1 when "top.dat" cannot be opened, 255 when a seek, read, write
/// or close of either file failed or standard output could not be written
/// in full.
/// A settings file that cannot be opened ends the process with status 1.
int run(uint32_t candidate);
