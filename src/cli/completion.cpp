#include "cli/completion.h"

namespace tavrel::cli {

namespace {

// Words for a single-quoted bash string; the names hold no quote, but a stray one must not
// end the string early.
std::string Quoted(std::span<const std::string_view> words) {
    std::string quoted = "'";
    for (const std::string_view word : words) {
        if (quoted.size() > 1) {
            quoted += ' ';
        }
        for (const char c : word) {
            quoted += c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1);
        }
    }
    return quoted + "'";
}

std::string Words(std::span<const std::string> options) {
    std::vector<std::string_view> views(options.begin(), options.end());
    return Quoted(views);
}

// "a|b|c)" as a pattern of a case branch.
std::string Pattern(std::span<const std::string> options) {
    std::string pattern;
    for (const std::string& option : options) {
        pattern += (pattern.empty() ? "" : "|") + option;
    }
    return pattern + ")";
}

// The case on the option before the word being completed, for one command.
std::string OptionCase(const CommandCompletion& command, std::string_view operands,
                       const std::string& indent) {
    std::string text = indent + "case $option in\n";
    for (const OptionChoices& choice : command.choices) {
        text += indent + choice.option + ") words=" + Quoted(choice.names) + " ;;\n";
    }
    if (!command.files.empty()) {
        text += indent + Pattern(command.files) + " _tavrel_cli_names -f; return ;;\n";
    }
    if (!command.directories.empty()) {
        text += indent + Pattern(command.directories) + " _tavrel_cli_names -d; return ;;\n";
    }
    if (!command.takesArgument.empty()) {
        text += indent + Pattern(command.takesArgument) + " COMPREPLY=(); return ;;\n";
    }
    text += indent + "*)\n";
    text += indent + "    if [[ $cur == -* ]]; then\n";
    text += indent + "        words=" + Words(command.options) + "\n";
    text += indent + "    else\n";
    text += indent + "        " + std::string(operands) + "\n";
    text += indent + "    fi\n";
    text += indent + "    ;;\n";
    text += indent + "esac\n";
    return text;
}

}  // namespace

std::string BashCompletion(std::span<const CommandCompletion> commands) {
    std::vector<std::string_view> subcommands;
    std::vector<std::string> subcommandNames;
    for (const CommandCompletion& command : commands) {
        if (!command.subcommand.empty()) {
            subcommands.push_back(command.subcommand);
            subcommandNames.push_back(command.subcommand);
        }
    }
    std::string script =
        "# bash completion for tavrel-cli, written by tavrel-cli --bash-completion\n"
        "# File or directory names (-f or -d) for the word being completed.\n"
        "_tavrel_cli_names() {\n"
        "    compopt -o filenames 2>/dev/null\n"
        "    mapfile -t COMPREPLY < <(compgen \"$1\" -- \"$cur\")\n"
        "    COMPREPLY=(\"${COMPREPLY[@]/#/$prefix}\")\n"
        "}\n"
        "_tavrel_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} option= prefix= words= command=\n"
        "    local -i at=COMP_CWORD first=1\n";
    if (!subcommandNames.empty()) {
        script +=
            "    if ((at > 1)); then\n"
            "        case ${COMP_WORDS[1]} in\n"
            "        " +
            Pattern(subcommandNames) +
            " command=${COMP_WORDS[1]}; first=2 ;;\n"
            "        esac\n"
            "    fi\n";
    }
    script +=
        "    # bash splits --option=value at the '=' unless COMP_WORDBREAKS lacks it.\n"
        "    if [[ $cur == = ]]; then\n"
        "        option=${COMP_WORDS[at - 1]}\n"
        "        cur=\n"
        "    elif ((at >= 2)) && [[ ${COMP_WORDS[at - 1]} == = ]]; then\n"
        "        option=${COMP_WORDS[at - 2]}\n"
        "    elif [[ $cur == --*=* ]]; then\n"
        "        option=${cur%%=*}\n"
        "        prefix=$option=\n"
        "        cur=${cur#*=}\n"
        "    elif ((at > first)); then\n"
        "        option=${COMP_WORDS[at - 1]}\n"
        "    fi\n"
        "    local -i n\n"
        "    for ((n = first; n < at; n++)); do\n"
        "        if [[ ${COMP_WORDS[n]} == -- ]]; then\n"
        "            option=--\n"
        "            cur=${COMP_WORDS[COMP_CWORD]}\n"
        "            prefix=\n"
        "            break\n"
        "        fi\n"
        "    done\n"
        "    case $command in\n";
    for (const CommandCompletion& command : commands) {
        if (command.subcommand.empty()) {
            continue;
        }
        const std::string operands =
            command.fileOperands ? "_tavrel_cli_names -f; return" : "COMPREPLY=(); return";
        script += "    " + command.subcommand + ")\n";
        script += "        [[ $option == -- ]] && { " + operands + "; }\n";
        script += OptionCase(command, operands, "        ");
        script += "        ;;\n";
    }
    for (const CommandCompletion& command : commands) {
        if (!command.subcommand.empty()) {
            continue;
        }
        script += "    *)\n";
        script += "        [[ $option == -- ]] && { COMPREPLY=(); return; }\n";
        script += OptionCase(
            command, "((at == 1)) || { COMPREPLY=(); return; }; words=" + Quoted(subcommands),
            "        ");
        script += "        ;;\n";
    }
    script +=
        "    esac\n"
        "    mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
        "    COMPREPLY=(\"${COMPREPLY[@]/#/$prefix}\")\n"
        "}\n"
        "complete -F _tavrel_cli tavrel-cli\n";
    return script;
}

}  // namespace tavrel::cli
