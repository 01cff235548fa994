#pragma once

#include <string>

// Program text: 8-bit characters in the ANSI code page (Windows-1252).
using CString = std::string;
