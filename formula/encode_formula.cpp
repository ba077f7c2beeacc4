#include "formula/encode_formula.h"

#include <cstdint>
#include <vector>

#include "formula/formula_messages.h"
#include "formula/token_codes.h"

namespace {

// Token codes of FuncNames entries 1 to 13, in the same order; "E" has none and never matches.
constexpr std::array<uint8_t, 13> FuncCodes{0,         TokAbs,    TokSin, TokSqr, TokSqrt, TokCos, TokArctan,
                                            TokArcsin, TokArccos, TokExp, TokLn,  TokTan,  TokFa};

bool IsIn(std::string_view Set, char C) { return C != '\0' && Set.find(C) != std::string_view::npos; }

bool IsPermitted(char C) { return IsIn("()*+-./0123456789ABCEFIKLNOPQRSTXYZ^", C); }
bool StartsRun(char C) { return IsIn("ACEFKLNPRSTXYZ", C); }
bool ContinuesRun(char C) { return IsIn("ABCEFIKLNOPQRSTXYZ", C); }
bool IsVariableLetter(char C) { return IsIn("KNRSTXYZ", C); }
bool IsOperator(char C) { return IsIn("*+-/^", C); }
bool MayNotFollowOperator(char C) { return IsIn(")*+-/^", C); }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsDigitOrPoint(char C) { return IsDigit(C) || C == '.'; }

// The letter run that starts at Start: the letter there and every directly following letter that continues one.
std::string_view LetterRun(std::string_view Text, size_t Start)
{
    size_t end = Start + 1;
    while (end < Text.size() && ContinuesRun(Text[end])) ++end;
    return Text.substr(Start, end - Start);
}

// The function code of a run of two or more letters, 0 when it names no function.
uint8_t FunctionCode(std::string_view Run)
{
    for (size_t i = 0; i < FuncCodes.size(); ++i)
        if (Run.size() >= 2 && FuncNames[i] == Run) return FuncCodes[i];
    return 0;
}

constexpr size_t Passed = std::string::npos;

// Steps 1 and 2: upper-case a to z only (accented bytes stay and fail), "," is a decimal point. Returns the place
// of the first character the language does not have, or Passed.
size_t NormaliseCharacters(std::string& Text)
{
    for (size_t i = 0; i < Text.size(); ++i) {
        char& c = Text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c == ',') c = '.';
        if (!IsPermitted(c)) return i;
    }
    return Passed;
}

// Whether a letter run is acceptable where it stands: a lone variable, "PI" whatever follows, or a function
// name directly followed by "(".
bool IsAcceptedRun(std::string_view Text, size_t Start, std::string_view Run)
{
    if (Run.size() == 1) return IsVariableLetter(Run[0]);
    if (Run == FuncNames[13]) return true;
    const size_t after = Start + Run.size();
    return FunctionCode(Run) != 0 && after < Text.size() && Text[after] == '(';
}

// The parenthesis a reader would mend when the counts differ: the first ")" that closes nothing, else the first
// "(" that stays open.
size_t UnbalancedParenthesis(std::string_view Text)
{
    std::vector<size_t> open;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '(') open.push_back(i);
        else if (Text[i] == ')' && open.empty()) return i;
        else if (Text[i] == ')') open.pop_back();
    }
    return open.empty() ? 0 : open.front();
}

// Steps 3 and 4: the local tests of every character, then the parenthesis counts. Returns the place where a test
// fails, or Passed.
size_t CheckStructure(std::string_view Text)
{
    int opening = 0;
    int closing = 0;
    const size_t length = Text.size();
    size_t i = 0;
    while (i < length) {
        const char c = Text[i];
        if (c == '(') {
            ++opening;
        } else if (c == ')') {
            ++closing;
        } else if (IsOperator(c)) {
            if (i + 1 < length && MayNotFollowOperator(Text[i + 1])) return i + 1;
        } else if (c == '.') {
            if (i == 0 || i + 1 == length || !IsDigitOrPoint(Text[i - 1]) || !IsDigitOrPoint(Text[i + 1])) return i;
        } else if (StartsRun(c)) {
            const std::string_view run = LetterRun(Text, i);
            if (!IsAcceptedRun(Text, i, run)) return i;
            i += run.size();
            continue;
        } else if (!IsDigit(c)) {
            return i;
        }
        ++i;
    }
    return opening == closing ? Passed : UnbalancedParenthesis(Text);
}

// Step 5, over a text that passed the checks. Places, when given, receives for each encoded byte the place in
// Text it stands for.
std::string EncodeChecked(std::string_view Text, std::vector<size_t>* Places)
{
    std::string encoded;
    encoded.reserve(Text.size());
    const auto put = [&](char code, size_t place) {
        encoded += code;
        if (Places) Places->push_back(place);
    };
    size_t i = 0;
    while (i < Text.size()) {
        const char c = Text[i];
        const bool unaryPlace = i == 0 || Text[i - 1] == '(';
        if (c == '+') {
            if (!unaryPlace) put('+', i);
        } else if (c == '-') {
            put(unaryPlace ? static_cast<char>(TokUnaryMinus) : '-', i);
        } else if (StartsRun(c)) {
            const std::string_view run = LetterRun(Text, i);
            if (run.size() == 1) put(run[0], i);
            else if (run == FuncNames[13]) put('P', i);
            else put(static_cast<char>(FunctionCode(run)), i);
            i += run.size();
            continue;
        } else {
            put(c, i);
        }
        ++i;
    }
    return encoded;
}

// The first failing check's place, or Passed with Formula normalised.
size_t FirstFailure(std::string& Formula)
{
    if (Formula.empty()) return 0;
    const size_t character = NormaliseCharacters(Formula);
    return character != Passed ? character : CheckStructure(Formula);
}

} // namespace

std::string EncodeFormula(std::string Formula)
{
    if (FirstFailure(Formula) != Passed) return std::string(BadFormulaText);
    return EncodeChecked(Formula, nullptr);
}

std::optional<std::string> EncodeFormulaWithPlaces(std::string Formula, std::vector<size_t>& Places, size_t& Failure)
{
    Places.clear();
    Failure = FirstFailure(Formula);
    if (Failure != Passed) return std::nullopt;
    return EncodeChecked(Formula, &Places);
}
