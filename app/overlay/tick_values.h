#pragma once
// Round tick values along a range and the shortest numbers that tell them apart.

#include <cstdint>
#include <string>
#include <vector>

// A decimal Digits × 10^Exponent, exact.
struct TDecimal {
    int64_t Digits = 0;
    int32_t Exponent = 0;
};

// The ticks of an axis: values, their decimals and their labels. With Scale ≠ 0 the labels are the values
// divided by 10^Scale, and the axis name carries "×10^Scale" (ScaleSuffix).
struct TTickSet {
    std::vector<double> Values;
    std::vector<TDecimal> Decimals;
    std::vector<std::string> Labels;
    int32_t Scale = 0;
    std::string ScaleSuffix; // " ×10⁶" in UTF-8 superscripts, empty when Scale is 0
};

// The round values within [A, B] (both ends included) at the least step of 1, 2 or 5 × 10^n that gives at most
// MaxCount of them and at least two, or else one; labelled by LabelTicks. Equal ends give that one value; an
// empty or not-a-number range, or a non-finite end, gives no ticks. When no round step has a multiple there (a
// range too narrow for multiples with at most 15 significant digits), the ticks are the range's two ends (its
// lower end alone for MaxCount 1).
TTickSet ChooseTicks(double A, double B, int32_t MaxCount);

// The shortest decimal that rounds to X (X finite).
TDecimal ShortestDecimal(double X);

// Labels for decimals: each its exact value as a plain decimal without trailing zeros ("0", "0.5", "1", "1.5";
// "-2"; never "1e+06"), so distinct ticks get distinct labels. When the largest magnitude is 10^6 or more, or
// below 10^-3, and dividing every value by 10^Scale (Scale the multiple of 3 at or below the largest magnitude's
// exponent) makes the longest label shorter, the labels are so divided and the set's suffix names the scale. A minus is
// the ASCII hyphen-minus; zero never has a sign.
void LabelTicks(TTickSet& Ticks);

// A decimal as plain text, its point shifted left by Shift places.
std::string DecimalText(TDecimal Value, int32_t Shift);
