// Carrying out an end request (end_request.h): the program's orderly end, or its end at once
// with the terminal given back and the children it started stopped.
#pragma once

namespace platform {

// Runs the handler; when there is none, or it returns, ends the program at once.
[[noreturn]] void RunEndRequest();

// Gives the terminal back and ends as the request would have ended the program without a
// handler: by its signal, or with exit code 1 after a line on standard error when the
// terminal's input ended.
[[noreturn]] void EndAtOnce();

}  // namespace platform
