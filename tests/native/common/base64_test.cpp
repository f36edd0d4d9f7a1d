/*
 * Table-driven checks of decode_base64: each Case gives an input, the bytes it must decode to, or
 * the exact error message. The Canonical set covers the padded forms, the 62nd and 63rd symbols
 * and zero bytes. The Rejected set shows what the decoder refuses: missing or extra padding,
 * characters outside the standard alphabet (spaces, newlines, "-", "_", a data-URL prefix), "=" in
 * the middle, and nonzero bits after the last data. It reports only the first fault, with its byte
 * value and offset.
 */
#include "common/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_result.h"

namespace {

struct Case {
  std::string text;
  std::string decoded;
  // A Case with a message expects a failure; its decoded field then stays empty.
  std::string message = "";  // empty when the text decodes
};

// gtest uses this to print a parameter; only the input text is shown, quoted and escaped.
void PrintTo(const Case& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class Base64Decode : public testing::TestWithParam<Case> {};

TEST_P(Base64Decode, GivesTheBytesOrTheFirstFault) {
  const Case& c = GetParam();
  const auto result = quillary::decode_base64(c.text);
  // The expected text is copied into bytes so it can be compared with the decoder's byte vector.
  const std::vector<std::uint8_t> bytes(c.decoded.begin(), c.decoded.end());
  expect_result(result, bytes, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Canonical, Base64Decode,
    testing::Values(Case{"", ""}, Case{"Zg==", "f"}, Case{"Zm8=", "fo"}, Case{"Zm9v", "foo"},
                    Case{"Zm9vYg==", "foob"}, Case{"Zm9vYmE=", "fooba"}, Case{"Zm9vYmFy", "foobar"},
                    Case{"Zm9vYmFyZm9vYmFyZm9vYmFyZm9vYmFyZm9v", "foobarfoobarfoobarfoobarfoo"},
                    Case{"+/+/", "\xFB\xFF\xBF"}, Case{"AAAA", std::string(3, '\0')}));

// Worked example of the last-symbol rule: in "Zh==", 'h' is 33 = 100001b. Only its top two bits
// reach the single output byte, so the low four bits 0001 must be zero and are not. The error
// therefore names byte 104 ('h') at offset 1. By contrast, "Zg=" is of length 3 and is called a
// padding fault, while "Z" is of length 1 and is called a 6-bit remainder.
INSTANTIATE_TEST_SUITE_P(
    Rejected, Base64Decode,
    testing::Values(Case{"Zg", "", "Invalid padding"}, Case{"Zm8", "", "Invalid padding"},
                    Case{"Zg=", "", "Invalid padding"}, Case{"Zm9vYg", "", "Invalid padding"},
                    Case{"Z", "", "Encoded text cannot have a 6-bit remainder."},
                    Case{"Zm9vY", "", "Encoded text cannot have a 6-bit remainder."},
                    Case{"Zm9v=", "", "Encoded text cannot have a 6-bit remainder."},
                    Case{"Zg===", "", "Encoded text cannot have a 6-bit remainder."},
                    // a last character outside the alphabet is named before the length
                    Case{"Zm9v ", "", "Invalid byte 32, offset 4."},
                    Case{"Zm9v\n", "", "Invalid byte 10, offset 4."},
                    Case{"data:image/png;base64,iVBORw0KGgo=", "", "Invalid byte 58, offset 4."},
                    Case{"Zm 9vYg=", "", "Invalid byte 32, offset 2."},
                    Case{"Zm9v\r\nYmFy", "", "Invalid byte 13, offset 4."},
                    Case{"-_8=", "", "Invalid byte 45, offset 0."},
                    Case{"Zm9v\xC3\xA4==", "", "Invalid byte 195, offset 4."},
                    // "=" where no padding may stand names the first "="
                    Case{"Zg==Zg==", "", "Invalid byte 61, offset 2."},
                    Case{"Zg=A", "", "Invalid byte 61, offset 2."},
                    Case{"=Zg=", "", "Invalid byte 61, offset 0."},
                    Case{"Zm9v====", "", "Invalid byte 61, offset 4."},
                    Case{"Zm9vYm=yZm9vYmFy", "", "Invalid byte 61, offset 6."},
                    // bits below the last symbol's data must be zero
                    Case{"Zh==", "", "Invalid last symbol 104, offset 1."},
                    Case{"Zm9=", "", "Invalid last symbol 57, offset 2."},
                    Case{"Zm9vYmFyZm9vYmFyZm9vYh==", "", "Invalid last symbol 104, offset 21."}));

}  // namespace
