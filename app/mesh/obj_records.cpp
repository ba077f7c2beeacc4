#include "app/mesh/obj_records.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/mesh/recipe_lines.h"

namespace {

std::string Commented(std::string text, std::string_view lines)
{
    for (std::string_view line : RecipeLines(lines)) {
        text += "# ";
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace

std::string ObjHeader(std::string_view Recipe) { return Commented("# Velmora surface mesh\n", Recipe); }

std::string ObjFooter(std::string_view RecipeEnd) { return Commented({}, RecipeEnd); }

namespace {

// "00" to "99": a number's digits are made two at a time.
struct TDigitPairs {
    char Text[200];
    constexpr TDigitPairs() : Text{}
    {
        for (int i = 0; i < 100; ++i) {
            Text[2 * i] = static_cast<char>('0' + i / 10);
            Text[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
    }
};
constexpr TDigitPairs DigitPairs;

// The Count lowest decimal digits of Value, leading zeros included, ending just before End.
inline void PutDigitsBefore(char* end, uint32_t value, int count)
{
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, DigitPairs.Text + 2 * (value % 100), 2);
        value /= 100;
    }
    if (count > 0) end[-1] = static_cast<char>('0' + value % 10);
}

constexpr uint64_t TenTo8 = 100'000'000;

// The number of decimal digits of Value (1 for 0).
int DecimalLength(uint64_t value)
{
    static constexpr uint64_t powers[20] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1'000ULL,
                                            10'000ULL,
                                            100'000ULL,
                                            1'000'000ULL,
                                            10'000'000ULL,
                                            100'000'000ULL,
                                            1'000'000'000ULL,
                                            10'000'000'000ULL,
                                            100'000'000'000ULL,
                                            1'000'000'000'000ULL,
                                            10'000'000'000'000ULL,
                                            100'000'000'000'000ULL,
                                            1'000'000'000'000'000ULL,
                                            10'000'000'000'000'000ULL,
                                            100'000'000'000'000'000ULL,
                                            1'000'000'000'000'000'000ULL,
                                            10'000'000'000'000'000'000ULL};
    const int below = (static_cast<int>(std::bit_width(value | 1)) * 1233) >> 12; // 1233 / 4096: log10(2) from above
    return below + (value >= powers[below]) + (value == 0);
}

// The eight digits of Value (below 10^8, leading zeros included) at At, made in two halves side by side.
inline void PutEightDigits(char* At, uint32_t Value)
{
    const uint32_t high = Value / 10000, low = Value % 10000;
    std::memcpy(At, DigitPairs.Text + 2 * (high / 100), 2);
    std::memcpy(At + 2, DigitPairs.Text + 2 * (high % 100), 2);
    std::memcpy(At + 4, DigitPairs.Text + 2 * (low / 100), 2);
    std::memcpy(At + 6, DigitPairs.Text + 2 * (low % 100), 2);
}

// Value in decimal at At, with room for 8 bytes after it; gives the end.
char* PutDecimal(char* At, uint64_t Value)
{
    const int length = DecimalLength(Value);
    char* end = At + length;
    if (length <= 8) {
        char digits[16] = {};
        PutEightDigits(digits, static_cast<uint32_t>(Value));
        std::memcpy(At, digits + 8 - length, 8); // the bytes after the number are written over next
        return end;
    }
    PutDigitsBefore(end, static_cast<uint32_t>(Value % TenTo8), 8);
    Value /= TenTo8;
    if (length <= 16) {
        PutDigitsBefore(end - 8, static_cast<uint32_t>(Value), length - 8);
        return end;
    }
    PutDigitsBefore(end - 8, static_cast<uint32_t>(Value % TenTo8), 8);
    PutDigitsBefore(end - 16, static_cast<uint32_t>(Value / TenTo8), length - 16);
    return end;
}

char* PutIndex(char* At, uint64_t Index)
{
    *At++ = ' ';
    return PutDecimal(At, Index + 1);
}

} // namespace

namespace {

constexpr int Digits = 17;
constexpr uint64_t Least17 = 10'000'000'000'000'000ULL; // 10^16, the least number of 17 digits

// 10^k for k = 0 ... 22 (below 2^75), exactly.
struct TPowersOfTen {
    unsigned __int128 Power[23];
    constexpr TPowersOfTen() : Power{}
    {
        Power[0] = 1;
        for (int k = 1; k < 23; ++k) Power[k] = Power[k - 1] * 10;
    }
};
constexpr TPowersOfTen PowersOfTen;

unsigned __int128 PowerOfTen(int k) { return PowersOfTen.Power[k]; }

// Value's 17 significant digits, as a number from 10^16 to 10^17 - 1, rounded to the nearest with ties to even
// as printf rounds, and the decimal exponent of the first; false where the exact product does not fit 128 bits.
bool SeventeenDigits(double value, uint64_t& digits, int& exponent)
{
    // value = mantissa 2^(binaryExponent - 53), the mantissa of 53 bits; a subnormal is left to the library.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;
    const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    const int binaryExponent = biased - 1022;
    const int shift = 53 - binaryExponent; // value = mantissa / 2^shift
    if (shift <= 0 || shift > 127) return false;
    // log10(2) a little high, so the guess is the exponent or one above it.
    exponent = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = Digits - 1 - exponent;
        if (scale < 0 || scale > 22) return false;
        const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * PowerOfTen(scale);
        const unsigned __int128 whole = product >> shift;
        const unsigned __int128 rest = product - (whole << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        uint64_t rounded = static_cast<uint64_t>(whole);
        if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
        if (rounded < Least17) {
            --exponent;
            continue;
        }
        if (rounded >= 10 * Least17) {
            if (whole >= 10 * Least17) {
                ++exponent;
                continue;
            }
            rounded /= 10; // 99...9.5 rounded up to 10^17: the digits are 1 and zeros
            ++exponent;
        }
        digits = rounded;
        return true;
    }
    return false;
}

// The digits as %.17g lays them out: fixed from 10^-4 to below 10^17, else with an exponent, without trailing
// zeros. Made in a buffer of its own with copies of fixed size, and copied out in 24 bytes, more than any number
// takes.
char* PutGeneral(char* at, bool negative, uint64_t digits, int exponent)
{
    char text[2 * Digits] = {}; // the digits, and room for a copy of fixed size from any of them
    PutDigitsBefore(text + Digits, static_cast<uint32_t>(digits % TenTo8), 8);
    digits /= TenTo8;
    PutDigitsBefore(text + Digits - 8, static_cast<uint32_t>(digits % TenTo8), 8);
    text[0] = static_cast<char>('0' + digits / TenTo8);
    int used = Digits;
    while (used > 1 && text[used - 1] == '0') --used;
    char out[48];
    int size = 0;
    if (negative) out[size++] = '-';
    if (exponent < -4 || exponent >= Digits) {
        out[size++] = text[0];
        if (used > 1) {
            out[size++] = '.';
            for (int i = 1; i < used; ++i) out[size++] = text[i];
        }
        out[size++] = 'e';
        out[size++] = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out[size++] = '0';
        size = static_cast<int>(std::to_chars(out + size, out + size + 4, magnitude).ptr - out);
    } else if (exponent < 0) {
        std::memcpy(out + size, "0.0000", 6); // "0." and the zeros after it, -exponent - 1 of them
        size += 1 - exponent;
        std::memcpy(out + size, text, Digits);
        size += used;
    } else {
        std::memcpy(out + size, text, Digits);
        if (used > exponent + 1) {
            out[size + exponent + 1] = '.';
            std::memcpy(out + size + exponent + 2, text + exponent + 1, Digits - 1);
            size += used + 1;
        } else {
            size += exponent + 1;
        }
    }
    std::memcpy(at, out, ObjNumberMax);
    return at + size;
}

} // namespace

char* PutObjCoordinate(char* At, double Value)
{
    *At++ = ' ';
    // The exact digits by integer arithmetic where they fit (every coordinate a mesh is likely to have), which is
    // several times faster than the library's general formatting; the library's own for the rest.
    uint64_t digits = 0;
    int exponent = 0;
    if (std::isfinite(Value) && Value != 0.0 && SeventeenDigits(std::fabs(Value), digits, exponent))
        return PutGeneral(At, std::signbit(Value), digits, exponent);
    return std::to_chars(At, At + 24, Value, std::chars_format::general, 17).ptr;
}

char* PutObjCoordinate(char* At, double Value, TObjNumberCache& Cache)
{
    const uint64_t bits = std::bit_cast<uint64_t>(Value);
    if (!Cache.Made || bits != Cache.Bits) {
        char* end = PutObjCoordinate(Cache.Text, Value);
        Cache.Bits = bits;
        Cache.Made = true;
        Cache.Size = static_cast<uint8_t>(end - Cache.Text);
    }
    std::memcpy(At, Cache.Text, sizeof Cache.Text);
    return At + Cache.Size;
}

char* PutObjFace(char* At, uint64_t A, uint64_t B, uint64_t C)
{
    *At++ = 'f';
    At = PutIndex(At, A);
    At = PutIndex(At, B);
    At = PutIndex(At, C);
    *At++ = '\n';
    return At;
}
