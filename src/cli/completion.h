#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::cli {

// The names an option's argument is chosen from.
struct OptionChoices {
    std::string option;  // as written on the command line: "--from"
    std::vector<std::string_view> names;
};

// What one form of the command line completes, taken from the options it declares.
struct CommandCompletion {
    std::string subcommand;              // "records"; empty for the value mode
    std::vector<std::string> options;    // every option, as written
    std::vector<OptionChoices> choices;  // options whose argument is one of some names
    std::vector<std::string> files;      // options whose argument is a file
    std::vector<std::string> directories;
    std::vector<std::string> takesArgument;  // options with any other argument: nothing offered
    bool fileOperands = false;               // a word that is no option names a file
};

// A bash completion script defining _tavrel_cli and binding it to tavrel-cli. The first word
// chooses a subcommand (the value mode when it names none, where that word may also complete
// to a subcommand's name); then options complete from that command's options, an option's
// argument from its names (also after "--option="), file or directory names, or nothing; after
// "--" every word is an operand.
std::string BashCompletion(std::span<const CommandCompletion> commands);

}  // namespace tavrel::cli
