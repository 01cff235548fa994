#pragma once

// Exit statuses of tavrel-cli.
inline constexpr int kExitOk = 0;
// The output or the input failed.
inline constexpr int kExitIo = 1;
// A value did not convert or the command line is wrong.
inline constexpr int kExitFailed = 2;
