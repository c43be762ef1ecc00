// Captures what a call writes to standard output, through the file
// descriptor, so that printf and puts are caught whatever their buffering.
#ifndef CAPTURE_H
#define CAPTURE_H

#include <functional>
#include <string>

std::string capture_stdout(const std::function<void()> &call);

// Runs call with standard output going where every write fails, and says
// whether the stream's error indicator was set when call returned. What the
// stream still holds is dropped, and the indicator cleared, before it returns.
bool stdout_error_after_lost_output(const std::function<void()> &call);

#endif
