/*
 * Turns relaxed formula text into postfix steps in one pass from left to right, with no syntax
 * tree in between: the steps of the operands are emitted before their operation, so x+2*t gives X,
 * 2, T, *, +. Whole reads the definitions and then the formula; Sum, Product, Signed, Power and
 * Value call down in that order, and parentheses and calls lead back to Sum. They share one
 * current token, which a function finds at the start of its construct and leaves just past the
 * end. An error travels up as false, its text and place kept in the compilation.
 */
#include "formula/relaxed_formula.h"

#include <array>

#include "base/float_faults.h"
#include "base/parse_real.h"
#include "formula/relaxed_names.h"
#include "formula/relaxed_tokens.h"
#include "formula/token_codes.h"

namespace {

// Parentheses, signs, exponents and calls inside one another; deeper is refused rather than recursed into.
constexpr int MaxDepth = 255;

// Longest text a message quotes from the formula before it shortens it.
constexpr std::size_t QuotedLength = 16;

using Kind = TRelaxedTokenKind;

struct TDefinition {
    std::string_view Name;
};

// One compilation by recursive descent, loosest first: sums, products, signs, powers, values. Every parsing
// function returns false once a message is set; the program is written into the caller's only on success.
struct TRelaxedCompilation {
    std::string_view Formula;
    // Every item starts as an end marker, so the program is closed after the last emitted step
    // without a step of its own for that.
    TPostfixProgram Program{};
    TPostfixPlaces Places{};
    int Steps = 0;
    TRelaxedToken Token;
    std::string Message;
    std::size_t Failure = 0;
    std::array<TDefinition, DefinitionSlots> Definitions{};
    int DefinitionCount = 0;
    // Constructs open at the moment, counted together for parentheses, calls, signs and exponents.
    // A failure leaves it raised, which does no harm because the compilation ends there.
    int Depth = 0;
    std::size_t ValueStart = 0; // the source of the value just compiled, for a message about what follows it
    std::size_t ValueEnd = 0;

    void Next() { Token = RelaxedTokenAt(Formula, Token.Start + Token.Length); }
    bool IsSymbol(char Symbol) const { return Token.Kind == Kind::Symbol && Token.Symbol == Symbol; }
    std::string_view Text(const TRelaxedToken& Of) const { return Of.Text(Formula); }

    // Returns false so that a caller can set the message and give up in one statement. Callers
    // must pass that false on at once; parsing further could overwrite the first message with a
    // later one.
    bool Fail(std::size_t Place, std::string Text)
    {
        Message = std::move(Text);
        Failure = Place;
        return false;
    }

    bool TooLong(std::size_t Place)
    {
        return Fail(Place, "the formula is too long: its program would need more than " +
                               std::to_string(PostfixMaxSteps) + " steps");
    }

    // The limit of 255 steps leaves the last of the 256 items as the end marker. Places takes the
    // same index, so every step can be traced to its token.
    bool Emit(uint8_t Op, double Value, std::size_t Place)
    {
        if (Steps >= PostfixMaxSteps) return TooLong(Place);
        Places[static_cast<std::size_t>(Steps)] = Place;
        Program[static_cast<std::size_t>(Steps++)] = TPostfixItem{Op, Value};
        return true;
    }

    // Must be called before recursing, and matched by a decrement once the construct has been
    // read. The 256th level is refused, which bounds the use of the call stack however long the
    // text is; -(-(x)) counts four levels.
    bool Enter(std::size_t Place)
    {
        if (++Depth <= MaxDepth) return true;
        return Fail(Place, "the formula is too long: more than " + std::to_string(MaxDepth) +
                               " parentheses, signs and powers inside one another");
    }

    // ---- what a message quotes

    // The source from Start to the ")" that closes the "(" at Open, or to the end.
    std::size_t ClosingEnd(std::size_t Open) const
    {
        // For (x+(1))*2 with Open at 0 the count goes 1, 2, 1, 0 and the result is 7, one past the
        // matching parenthesis. It works on characters, not tokens, so it also serves text that
        // has not been parsed yet.
        int open = 0;
        for (std::size_t i = Open; i < Formula.size(); ++i) {
            if (Formula[i] == '(') ++open;
            if (Formula[i] == ')' && --open == 0) return i + 1;
        }
        return Formula.size();
    }

    // A value's source as a message quotes it: whole when short, else with its parentheses' inside left out.
    std::string Quoted(std::size_t Start, std::size_t End) const
    {
        // The 19 characters of sqrt(x^2 + y^2 + 1) exceed the 16 allowed, so they shrink to
        // sqrt(…); a long value without an early parenthesis is cut after 16.
        const std::string_view whole = Formula.substr(Start, End - Start);
        if (whole.size() <= QuotedLength) return std::string(whole);
        const std::size_t open = whole.find('(');
        if (open != std::string_view::npos && open <= QuotedLength) return std::string(whole.substr(0, open)) + "(…)";
        return std::string(whole.substr(0, QuotedLength)) + "…";
    }

    // The value that starts with the current token: a number, a name with its call, or a parenthesis.
    std::string NextValueQuoted() const
    {
        std::size_t end = Token.Start + Token.Length;
        if (Token.Kind == Kind::Name) {
            const TRelaxedToken after = RelaxedTokenAt(Formula, end);
            if (after.Kind == Kind::Symbol && after.Symbol == '(') end = ClosingEnd(after.Start);
        } else if (IsSymbol('(')) {
            end = ClosingEnd(Token.Start);
        }
        return Quoted(Token.Start, end);
    }

    // A sign does not count as a start: after a value it means addition or subtraction, so 2 -x is
    // a difference and not a missing operator.
    bool StartsAValue() const { return Token.Kind == Kind::Number || Token.Kind == Kind::Name || IsSymbol('('); }

    // For sin(x) cos(x) the value before runs from 0 to 6 and the current token starts the next
    // one, so the message proposes sin(x)*cos(x).
    bool MissingProduct()
    {
        return Fail(Token.Start, "a missing operator: write " + Quoted(ValueStart, ValueEnd) + "*" + NextValueQuoted());
    }

    // What stands where a value should.
    bool NoValue()
    {
        if (Token.Kind == Kind::End) return Fail(Token.Start, "the formula ends where a value should follow");
        if (Token.Kind == Kind::Bad) return BadCharacter();
        const char symbol = Token.Symbol;
        if (symbol == ')') return Fail(Token.Start, "a value is missing before ')'");
        if (symbol == ',') return Fail(Token.Start, "a value is missing before ','");
        if (symbol == ';') return Fail(Token.Start, "a value is missing before ';'");
        if (symbol == '=') return MisplacedEquals();
        return Fail(Token.Start, "a value is missing before '" + std::string(Text(Token)) + "'");
    }

    bool BadCharacter()
    {
        const std::string_view text = Text(Token);
        if (text == ".") return Fail(Token.Start, "a number needs a digit: write 0.5 or .5");
        return Fail(Token.Start, "'" + std::string(text) + "' is not part of the formula language");
    }

    bool MisplacedEquals()
    {
        return Fail(Token.Start, "'=' makes a definition, which stands before the formula: NAME = VALUE;");
    }

    // What stands where an operator or the end should.
    bool Unexpected()
    {
        if (Token.Kind == Kind::Bad) return BadCharacter();
        switch (Token.Symbol) {
        case ')': return Fail(Token.Start, "')' without its '('");
        case ',': return Fail(Token.Start, "',' separates a function's arguments; the decimal mark is '.'");
        case ';': return Fail(Token.Start, "';' ends a definition (NAME = VALUE;); the formula itself comes last");
        case '=': return MisplacedEquals();
        default: return Fail(Token.Start, "'" + std::string(Text(Token)) + "' cannot stand here");
        }
    }

    // ---- the grammar

    bool Sum()
    {
        if (!Product()) return false;
        // Looping instead of recursing makes the operators group from the left: 5-2-1 emits 5, 2,
        // -, 1, - and gives 2.
        while (IsSymbol('+') || IsSymbol('-')) {
            const TRelaxedToken op = Token;
            Next();
            if (!Product() || !Emit(static_cast<uint8_t>(op.Symbol), 0.0, op.Start)) return false;
        }
        return true;
    }

    // The loop also ends on a token it has no use for, such as a closing parenthesis, a comma or
    // the end, and leaves judging it to the callers, which know whether they are inside a
    // parenthesis, a call or a definition.
    bool Product()
    {
        if (!Signed()) return false;
        for (;;) {
            if (IsSymbol('*') || IsSymbol('/')) {
                const TRelaxedToken op = Token;
                Next();
                if (!Signed() || !Emit(static_cast<uint8_t>(op.Symbol), 0.0, op.Start)) return false;
            } else if (StartsAValue()) {
                return MissingProduct();
            } else {
                return true;
            }
        }
    }

    // A sign binds looser than "^" (-2^2 is -4) and tighter than "*"; a minus before a lone number becomes
    // that number's sign, which is the same value one step sooner.
    bool Signed()
    {
        if (IsSymbol('+') || IsSymbol('-')) {
            const TRelaxedToken sign = Token;
            if (!Enter(sign.Start)) return false;
            Next();
            // The step count before the operand tells whether the operand came out as a single
            // number. So -3 pushes -3, and -pi also needs one step, while -2^2 emits 2, 2, ^ and
            // then the unary minus.
            const int first = Steps;
            if (!Signed()) return false;
            --Depth;
            ValueStart = sign.Start;
            if (sign.Symbol == '+') return true;
            TPostfixItem& only = Program[static_cast<std::size_t>(first)];
            if (Steps == first + 1 && only.Op == OpPushNumber) {
                only.Value = -only.Value;
                return true;
            }
            return Emit(TokUnaryMinus, 0.0, sign.Start);
        }
        return Power();
    }

    // "^" groups from the right and takes a signed exponent: 2^3^2 is 512, x^-2 is 1/x^2.
    bool Power()
    {
        if (!Value()) return false;
        if (!IsSymbol('^')) return true;
        const TRelaxedToken op = Token;
        // Reading the exponent overwrites ValueStart, so the base's start is kept and put back:
        // for x^2 y the message then proposes x^2*y. ValueEnd stays at the exponent's end.
        const std::size_t base = ValueStart;
        if (!Enter(op.Start)) return false;
        Next();
        if (!Signed()) return false;
        --Depth;
        ValueStart = base;
        return Emit('^', 0.0, op.Start);
    }

    bool Value()
    {
        const TRelaxedToken token = Token;
        bool done = false;
        switch (token.Kind) {
        case Kind::Number: done = Number(); break;
        case Kind::Name: done = Name(); break;
        default:
            if (!IsSymbol('(')) return NoValue();
            done = Parenthesis();
            break;
        }
        if (!done) return false;
        // Set after the inner parse, because the values inside a parenthesis or a call have
        // written their own bounds here.
        ValueStart = token.Start;
        ValueEnd = Token.Start; // the token after the value, spaces before it aside
        while (ValueEnd > ValueStart && (Formula[ValueEnd - 1] == ' ' || Formula[ValueEnd - 1] == '\t')) --ValueEnd;
        return true;
    }

    // Refuses a second point touching the number, at that point's own column. A value beyond the
    // double range leaves through StoreDouble's overflow fault instead of a message, with the
    // caller's outputs not yet written.
    bool Number()
    {
        const TRelaxedToken number = Token;
        const std::size_t end = number.Start + number.Length;
        if (end < Formula.size() && Formula[end] == '.') return Fail(end, "a number has one decimal point at most");
        // The panel's reading of a number, so the same digits give the same double in both languages.
        const double value = StoreDouble(ParseReal(Text(number)).Value);
        Next();
        return Emit(OpPushNumber, value, number.Start);
    }

    bool Parenthesis()
    {
        const std::size_t open = Token.Start;
        if (!Enter(open)) return false;
        Next();
        if (!Sum()) return false;
        if (!IsSymbol(')')) {
            if (Token.Kind == Kind::End) return Fail(open, "'(' is not closed");
            if (IsSymbol(','))
                return Fail(Token.Start, "',' separates a function's arguments; the decimal mark is '.'");
            return Unexpected();
        }
        --Depth;
        Next();
        return true;
    }

    int DefinitionOf(std::string_view Name) const
    {
        for (int i = 0; i < DefinitionCount; ++i)
            if (SameName(Definitions[static_cast<std::size_t>(i)].Name, Name)) return i;
        return -1;
    }

    bool Name()
    {
        const TRelaxedToken name = Token;
        const std::string_view text = Text(name);
        Next();
        // Definitions can be tried before the table without hiding a built-in name, since those
        // names are refused for definitions. The step carries the slot number in its Value.
        if (const int slot = DefinitionOf(text); slot >= 0) return Emit(OpLoad, slot, name.Start);
        const TRelaxedName* known = FindRelaxedName(text);
        if (!known) {
            if (IsSymbol('(')) return Fail(name.Start, "unknown function '" + std::string(text) + "'");
            return Fail(name.Start, "unknown name '" + std::string(text) + "': the variables are x, y and t");
        }
        switch (known->Kind) {
        case TRelaxedNameKind::Variable: return Emit(known->Op, 0.0, name.Start);
        case TRelaxedNameKind::Constant: return Emit(OpPushNumber, known->Value, name.Start);
        case TRelaxedNameKind::Function: break;
        }
        if (!IsSymbol('('))
            return Fail(name.Start, std::string(text) + " is a function: write " + std::string(text) + "(…)");
        return Call(name, *known);
    }

    // An empty call such as sin() fails in Sum, which finds no value before the closing
    // parenthesis, so the count is at least 1 when it is checked. min(3, 1, 2) emits 3, 1, min, 2,
    // min.
    bool Call(const TRelaxedToken& Name, const TRelaxedName& Function)
    {
        const std::size_t open = Token.Start;
        if (!Enter(open)) return false;
        Next();
        int arguments = 0;
        for (;;) {
            if (!Sum()) return false;
            ++arguments;
            // Many arguments fold pairwise from the left: min(a, b, c) is min(min(a, b), c).
            if (arguments > 1 && Function.MostArguments == 0 && !Emit(Function.Op, 0.0, Name.Start)) return false;
            if (!IsSymbol(',')) break;
            Next();
        }
        if (!IsSymbol(')')) {
            if (Token.Kind == Kind::End) return Fail(open, "'(' is not closed");
            return Unexpected();
        }
        --Depth;
        Next();
        // Checked once the whole call is read, so the message can give the true count. Steps
        // already emitted for a wrong call do not matter, as a failed compilation's program is
        // dropped.
        if (!ArgumentCountFits(Name, Function, arguments)) return false;
        if (Function.MostArguments == 0) return true;
        return Emit(Function.Op, 0.0, Name.Start);
    }

    bool ArgumentCountFits(const TRelaxedToken& Name, const TRelaxedName& Function, int Count)
    {
        const bool fits =
            Count >= Function.LeastArguments && (Function.MostArguments == 0 || Count <= Function.MostArguments);
        if (fits) return true;
        std::string wanted = std::to_string(Function.LeastArguments);
        if (Function.MostArguments == 0) wanted += " or more";
        wanted += Function.LeastArguments == 1 && Function.MostArguments == 1 ? " argument" : " arguments";
        return Fail(Name.Start, std::string(Text(Name)) + " takes " + wanted + ", not " + std::to_string(Count));
    }

    // ---- definitions and the whole formula

    bool StartsADefinition() const
    {
        if (Token.Kind != Kind::Name) return false;
        const TRelaxedToken after = RelaxedTokenAt(Formula, Token.Start + Token.Length);
        if (after.Kind != Kind::Symbol || after.Symbol != '=') return false;
        const std::size_t next = after.Start + 1;
        return next >= Formula.size() || Formula[next] != '='; // "x == 1" is a misplaced comparison
    }

    // Case is ignored here as well: R = 1; r = 2; is a double definition, and T = 2; collides with
    // the variable t.
    bool NameIsFree(const TRelaxedToken& Name)
    {
        const std::string text(Text(Name));
        if (DefinitionOf(text) >= 0) return Fail(Name.Start, "'" + text + "' is defined twice");
        const TRelaxedName* known = FindRelaxedName(text);
        if (!known) return true;
        const char* what = known->Kind == TRelaxedNameKind::Variable   ? "a variable"
                           : known->Kind == TRelaxedNameKind::Constant ? "a constant"
                                                                       : "a function";
        return Fail(Name.Start, "'" + text + "' is " + what + ": a definition needs a name of its own");
    }

    // NAME = VALUE; the value may use the definitions before it, not itself.
    bool Definition()
    {
        const TRelaxedToken name = Token;
        if (!NameIsFree(name)) return false;
        // Every definition takes two steps at least, so the program fills up before the slots do.
        if (DefinitionCount >= DefinitionSlots) return TooLong(name.Start);
        Next(); // the name
        Next(); // "="
        if (!Sum()) return false;
        if (!IsSymbol(';')) {
            if (Token.Kind == Kind::End)
                return Fail(Token.Start, "a definition ends with ';', and the formula follows it");
            return Unexpected();
        }
        Next();
        // The name is entered after its value has been compiled, so r = r + 1; fails with an
        // unknown r instead of loading a slot that holds nothing yet.
        const int slot = DefinitionCount;
        Definitions[static_cast<std::size_t>(DefinitionCount++)] = {Text(name)};
        return Emit(OpStore, slot, name.Start);
    }

    bool Whole()
    {
        Token = RelaxedTokenAt(Formula, 0);
        if (Token.Kind == Kind::End) return Fail(0, "the formula is empty");
        while (StartsADefinition())
            if (!Definition()) return false;
        if (Token.Kind == Kind::End && DefinitionCount > 0)
            return Fail(Token.Start, "the formula itself is missing after the definitions");
        if (!Sum()) return false;
        // Sum stops at the first token it cannot use, so anything left over is an error: x) ends
        // here with the message about a parenthesis that was not opened.
        if (Token.Kind != Kind::End) return Unexpected();
        return true;
    }
};

} // namespace

// A failure changes ErrText and Failure and leaves Places as it was; a success leaves Failure as
// it was, so read it only when ErrText is not empty. If a float fault is thrown, no output has
// been touched.
void CompileRelaxedFormula(std::string_view Formula, std::string& ErrText, TPostfixProgram& Program,
                           TPostfixPlaces& Places, std::size_t& Failure)
{
    TRelaxedCompilation compilation;
    compilation.Formula = Formula;
    if (!compilation.Whole()) {
        ErrText = std::move(compilation.Message);
        Failure = compilation.Failure;
        return;
    }
    ErrText.clear();
    Program = compilation.Program;
    Places = compilation.Places;
}

void CompileRelaxedFormula(std::string_view Formula, std::string& ErrText, TPostfixProgram& Program)
{
    TPostfixPlaces places;
    std::size_t failure = 0;
    CompileRelaxedFormula(Formula, ErrText, Program, places, failure);
}
