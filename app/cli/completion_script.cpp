/*
 * Writes a bash script that completes velmora's command line. Small helpers collect words from the
 * option table and the command lists, Joined and Alternatives turn them into a word list or a case
 * pattern, and BashCompletion sets them between fixed pieces of script. The words are fixed when
 * the script is written, so a changed table needs a new script.
 */
#include "app/cli/completion_script.h"

#include "app/cli/command_line_texts.h"

namespace {

// An empty list gives an empty text, which the script takes as nothing to offer.
std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::vector<std::string> CommandWords()
{
    std::vector<std::string> words;
    for (const TCommandName& command : Commands()) {
        words.emplace_back(command.Long);
        if (command.Short) words.emplace_back(command.Short);
    }
    return words;
}

// The names of the options of Commands, aliases after their rows; with Values, only those that take a value that
// is no file.
std::vector<std::string> OptionWords(TCommands commands, bool values)
{
    std::vector<std::string> words;
    for (const TOptionRow* row : CommandLineOrder()) {
        // With values set, switches are left out because nothing follows them, and options that
        // read a file because FileOptions covers them with file names.
        if (!BelongsTo(*row, commands) || (values && (!row->Value || row->Kind == TValueKind::InFile))) continue;
        words.emplace_back(row->Flag);
        if (row->Alias) words.emplace_back(row->Alias);
    }
    return words;
}

std::vector<std::string> FileOptions()
{
    // The commands whose value is a file are named by hand, as they are not rows of the table; the
    // options that read one come from the table.
    std::vector<std::string> words = {"--render", "-o", "--mesh"};
    for (const TOptionRow& row : OptionRows)
        if (row.Kind == TValueKind::InFile) words.emplace_back(row.Flag);
    return words;
}

std::vector<std::string> EvalWords(bool values)
{
    std::vector<std::string> words;
    // Each option of --eval takes a value at present, so both settings give the same four names.
    for (const TCommandName& option : EvalOptions())
        if (!values || option.Value) words.emplace_back(option.Long);
    return words;
}

// "--a|--b", for a case of the script.
std::string Alternatives(const std::vector<std::string>& words)
{
    std::string text;
    // The words go into the pattern as they are, so they must not hold characters special to bash.
    // An empty list would leave a bare ")" in the script, which is a syntax error.
    for (const std::string& word : words) text += (text.empty() ? "" : "|") + word;
    return text;
}

} // namespace

// The script looks at the word before the cursor first: after an option that takes a file it
// offers files, after one that takes another value it offers nothing. Otherwise the first word
// completes to a file or a command, and later words to the options of the command in the first
// place.
std::string BashCompletion()
{
    // One list serves all the commands, since that test sees only the previous word and not which
    // command it belongs to.
    std::vector<std::string> withValues = OptionWords(ForRender | ForMesh | ForAssemble, true);
    for (const std::string& word : EvalWords(true)) withValues.push_back(word);
    // Bash takes the first case that matches, so the file options have to stand before the options
    // with other values. After --assemble, a word without a dash completes to files, as the frames
    // are plain arguments.
    return "# bash completion for velmora, written from its option table when it is built\n"
           "_velmora()\n"
           "{\n"
           "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
           "    case \"$prev\" in\n"
           "    " +
           Alternatives(FileOptions()) +
           ")\n"
           "        compopt -o filenames 2>/dev/null\n"
           "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "        return ;;\n"
           "    " +
           Alternatives(withValues) +
           ")\n"
           "        COMPREPLY=()\n"
           "        return ;;\n"
           "    esac\n"
           "    local words\n"
           "    # A picture for the windows to open, or a command.\n"
           "    if ((COMP_CWORD == 1)) && [[ $cur != -* ]]; then\n"
           "        compopt -o filenames 2>/dev/null\n"
           "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    if ((COMP_CWORD == 1)); then\n"
           "        words=\"" +
           Joined(CommandWords()) +
           "\"\n"
           "    else\n"
           "        case \"${COMP_WORDS[1]}\" in\n"
           "        --render|--render=*|-o*) words=\"" +
           Joined(OptionWords(ForRender, false)) +
           "\" ;;\n"
           "        --mesh|--mesh=*) words=\"" +
           Joined(OptionWords(ForMesh, false)) +
           "\" ;;\n"
           "        --assemble) words=\"" +
           Joined(OptionWords(ForAssemble, false)) +
           "\"\n"
           "            # Every argument not an option is a frame file.\n"
           "            if [[ $cur != -* ]]; then\n"
           "                compopt -o filenames 2>/dev/null\n"
           "                COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "                return\n"
           "            fi ;;\n"
           "        --eval|--eval=*) words=\"" +
           Joined(EvalWords(false)) +
           "\" ;;\n"
           "        *) words=\"\" ;;\n"
           "        esac\n"
           "    fi\n"
           "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
           "}\n"
           "complete -F _velmora velmora\n";
}
