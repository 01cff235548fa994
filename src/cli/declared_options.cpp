#include "cli/declared_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/names.h"

namespace tavrel::cli {

DeclaredOptions::DeclaredOptions(CLI::App& app, int argc, const char* const* argv)
    : m_app(app), m_all(false) {
    // argv[0] is the command's name. Words after "--" are values: naming an option there only
    // declares one more, which changes nothing.
    for (int i = 1; i < argc && !m_all; ++i) {
        std::string name;
        std::string value;
        if (CLI::detail::split_long(argv[i], name, value)) {
            m_all = name == "help";
            m_named.push_back(std::move(name));
        } else {
            m_all = CLI::detail::split_short(argv[i], name, value);
        }
    }
    if (m_all) {
        m_named.clear();
    }
}

bool DeclaredOptions::Wanted(std::string_view names) const {
    if (m_all || names.empty() || names.front() != '-') {
        return true;
    }
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        if (name.size() > 2 && name.substr(0, 2) == "--" &&
            std::find(m_named.begin(), m_named.end(), name.substr(2)) != m_named.end()) {
            return true;
        }
        names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
    }
    return false;
}

CLI::Option* DeclaredOptions::Choice(const std::string& name, std::string& into,
                                     const std::string& typeName,
                                     std::span<const std::string_view> names,
                                     const std::string& description) {
    if (!Wanted(name)) {
        return nullptr;
    }
    m_choices.push_back({name, {names.begin(), names.end()}});
    return m_app.add_option(name, into, description)->type_name(typeName);
}

CLI::Option* DeclaredOptions::Option(const std::string& name, std::string& into,
                                     const std::string& typeName, const std::string& description) {
    return Wanted(name) ? m_app.add_option(name, into, description)->type_name(typeName) : nullptr;
}

CLI::Option* DeclaredOptions::Option(const std::string& name, std::vector<std::string>& into,
                                     const std::string& typeName, const std::string& description) {
    return Wanted(name) ? m_app.add_option(name, into, description)->type_name(typeName) : nullptr;
}

CLI::Option* DeclaredOptions::Flag(const std::string& name, bool& into,
                                   const std::string& description) {
    return Wanted(name) ? m_app.add_flag(name, into, description) : nullptr;
}

CommandCompletion DeclaredOptions::Completion(std::string subcommand, bool fileOperands) const {
    CommandCompletion completion;
    completion.subcommand = std::move(subcommand);
    completion.choices = m_choices;
    completion.fileOperands = fileOperands;
    for (const CLI::Option* option : m_app.get_options()) {
        if (option->get_group().empty() || option->get_positional()) {
            continue;
        }
        std::vector<std::string> names;
        for (const std::string& name : option->get_snames()) {
            names.push_back("-" + name);
        }
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
        completion.options.insert(completion.options.end(), names.begin(), names.end());
        const bool chosen =
            std::any_of(m_choices.begin(), m_choices.end(),
                        [&](const OptionChoices& choice) { return choice.option == names.back(); });
        if (option->get_expected_min() == 0 || chosen) {
            continue;
        }
        const std::string type = option->get_type_name();
        std::vector<std::string>& into = type == "FILE"  ? completion.files
                                         : type == "DIR" ? completion.directories
                                                         : completion.takesArgument;
        into.insert(into.end(), names.begin(), names.end());
    }
    return completion;
}

std::string ChoicesHelp(std::string_view what, std::span<const std::string_view> names,
                        std::string_view chosen) {
    return std::string(what) + ": " + NameList(names, " or ") + " (default " + std::string(chosen) +
           ")";
}

}  // namespace tavrel::cli
