// Arbitrary bytes as the arguments after "velmora --render", split at every NUL or newline: the reading ends in
// a request or in a message, and a request holds only what the arguments said.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli/render_request.h"
#include "app/panel/option_table.h"
#include "app/image_io/picture_file.h"

namespace {

void Require(bool Condition)
{
    if (!Condition) std::abort();
}

std::vector<std::string> Arguments(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments{"velmora", "--render"};
    std::string argument;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            arguments.push_back(argument);
            argument.clear();
        } else {
            argument += c;
        }
    }
    if (size > 0) arguments.push_back(argument);
    return arguments;
}

// Text is an argument, or the value of one written "--name=value".
bool IsOneOf(const std::string& text, const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (text == argument) return true;
        const std::size_t equals = argument.find('=');
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos && argument.substr(equals + 1) == text)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    std::vector<std::string> arguments = Arguments(Data, Size);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    TRenderRequest request;
    const std::optional<std::string> problem =
        ParseRenderRequest(static_cast<int>(arguments.size()), argv.data(), request);
    if (problem) {
        Require(!problem->empty());
        return 0;
    }
    Require(arguments.size() >= 3 && request.OutPath == arguments[2]);
    Require(request.OutPath == "-" || PictureFormatFor(request.OutPath).has_value());
    Require(request.Starts >= 1 && request.Starts <= 1000000);
    Require(request.RecipePath.empty() || IsOneOf(request.RecipePath, arguments));
    // Every edit's text given comes from the arguments as it stands.
    for (std::size_t row = 0; row < std::size(OptionRows); ++row)
        if (OptionRows[row].Kind == TValueKind::PanelText && request.Given[row])
            Require(IsOneOf(request.Texts[OptionRows[row].Field], arguments));
    return 0;
}
