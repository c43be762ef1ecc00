// Captures what a call writes to standard output, through the file
// descriptor, so that printf and puts are caught whatever their buffering.
#ifndef CAPTURE_H
#define CAPTURE_H

#include <functional>
#include <string>

std::string capture_stdout(const std::function<void()> &call);

#endif
