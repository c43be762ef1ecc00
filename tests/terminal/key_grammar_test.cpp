// The wait's key grammar, row by row, with no terminal: each row is what the
// terminal sends, in bursts with a pause longer than a tenth of a second
// between them, and the key it must end at; every byte after the key must be
// left unread, for the shell.
#include "tecla.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The bursts of a row as the terminal would deliver them: a brief wait at
// the end of a burst finds nothing, a wait as long as it takes goes on to
// the next; at the end of the last one, input ends.
class Rajadas final : public FonteDeBytes {
  public:
    explicit Rajadas(std::vector<std::string> rajadas) : rajadas_(std::move(rajadas)) {}

    bool le(unsigned char *c, Espera espera) override {
        while (atual_ < rajadas_.size() && posicao_ == rajadas_[atual_].size()) {
            if (espera == Espera::breve) {
                return false;
            }
            atual_++;
            posicao_ = 0;
        }
        if (atual_ == rajadas_.size()) {
            return false;
        }
        *c = static_cast<unsigned char>(rajadas_[atual_][posicao_++]);
        lidos_ += static_cast<char>(*c);
        return true;
    }

    const std::string &lidos() const { return lidos_; }

  private:
    std::vector<std::string> rajadas_;
    std::size_t atual_ = 0;
    std::size_t posicao_ = 0;
    std::string lidos_;
};

struct KeyRow {
    const char *name;
    std::vector<std::string> sent; // the bursts, a long pause between each two
    std::string key;               // the bytes the wait takes, and no more
};

const std::string text = "ls -l\n"; // typed right after the key: the shell's
const std::string paste_start = "\x1b[200~";
const std::string paste_end = "\x1b[201~";

const KeyRow key_rows[] = {
    // One byte.
    {"letter", {"x" + text}, "x"},
    {"control_byte", {"\x13" + text}, "\x13"},
    {"end_of_input", {}, ""},
    // Escape: alone once nothing follows it, or the start of a sequence.
    {"lone_escape", {"\x1b", text}, "\x1b"},
    {"arrow", {"\x1b[A" + text}, "\x1b[A"},
    {"f5", {"\x1b[15~" + text}, "\x1b[15~"},
    {"shift_arrow", {"\x1b[1;2A" + text}, "\x1b[1;2A"},
    {"csi_intermediate_byte", {"\x1b[2 q" + text}, "\x1b[2 q"},
    {"csi_private_parameter", {"\x1b[?1u" + text}, "\x1b[?1u"},
    {"csi_lowest_final_byte", {"\x1b[@" + text}, "\x1b[@"},
    {"csi_highest_final_byte", {"\x1b[1~" + text}, "\x1b[1~"},
    {"csi_cut_by_a_control_byte", {"\x1b[\x1f" + text}, "\x1b[\x1f"},
    {"csi_cut_short", {"\x1b[1", text}, "\x1b[1"},
    {"ss3_f1", {"\x1bOP" + text}, "\x1bOP"},
    {"ss3_cut_short", {"\x1bO", text}, "\x1bO"},
    {"alt_letter", {"\x1bx" + text}, "\x1bx"},
    {"alt_arrow", {"\x1b\x1b[A" + text}, "\x1b\x1b[A"},
    {"alt_e_acute", {"\x1b\xc3\xa9" + text}, "\x1b\xc3\xa9"},
    // UTF-8, by its lead byte.
    {"e_acute", {"\xc3\xa9" + text}, "\xc3\xa9"},
    {"last_two_byte_character", {"\xdf\xbf" + text}, "\xdf\xbf"},
    {"euro", {"\xe2\x82\xac" + text}, "\xe2\x82\xac"},
    {"emoji", {"\xf0\x9f\x98\x80" + text}, "\xf0\x9f\x98\x80"},
    {"c0_never_leads", {"\xc0\x80" + text}, "\xc0"},
    {"c1_never_leads", {"\xc1\x80" + text}, "\xc1"},
    {"f5_never_leads", {"\xf5\x80" + text}, "\xf5"},
    {"f7_never_leads", {"\xf7\x80" + text}, "\xf7"},
    {"continuation_alone", {"\x80" + text}, "\x80"},
    {"lead_then_lead", {"\xe2\xc3\xa9" + text}, "\xe2\xc3"},
    {"lead_then_ascii", {"\xe2x" + text}, "\xe2x"},
    {"character_cut_short", {"\xe2\x82", text}, "\xe2\x82"},
    // A paste, from its opening mark to its closing one, however long.
    {"paste",
     {paste_start + "echo one\r\x1b[20echo two\r" + paste_end + text},
     paste_start + "echo one\r\x1b[20echo two\r" + paste_end},
    {"paste_ending_in_escape",
     {paste_start + "ab\x1b" + paste_end + text},
     paste_start + "ab\x1b" + paste_end},
    {"paste_in_two_bursts",
     {paste_start + "echo one", "\r" + paste_end + text},
     paste_start + "echo one\r" + paste_end},
    {"paste_never_closed", {paste_start + "echo", "one"}, paste_start + "echoone"},
    {"not_a_paste_2000", {"\x1b[2000~" + text}, "\x1b[2000~"},
    {"not_a_paste_200a", {"\x1b[200A" + text}, "\x1b[200A"},
    {"not_a_paste_100", {"\x1b[100~" + text}, "\x1b[100~"},
    {"paste_closing_mark_alone", {paste_end + text}, paste_end},
};

// A row is shown by its name: GoogleTest would print its bytes, padding too.
void PrintTo(const KeyRow &row, std::ostream *os) { *os << row.name; }

class KeyGrammar : public testing::TestWithParam<KeyRow> {};

TEST_P(KeyGrammar, EndsAtTheKeysLastByte) {
    const KeyRow &row = GetParam();
    Rajadas rajadas(row.sent);
    le_tecla(rajadas);
    EXPECT_EQ(rajadas.lidos(), row.key);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyGrammar, testing::ValuesIn(key_rows),
                         [](const testing::TestParamInfo<KeyRow> &row) {
                             return std::string(row.param.name);
                         });

} // namespace
