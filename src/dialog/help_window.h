#pragma once

class CDialog;

// Opens the short help text, modal to owner (which may be nullptr).
void ShowHelp(CDialog* owner);
