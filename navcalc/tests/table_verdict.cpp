// The verdict of a check's table read from its printed lines, line by line,
// to hold the verdicts the checks keep as they write to it.
#include "navcalc/tests/table_verdict.h"

#include <string>
#include <string_view>
#include <vector>

namespace navcalc::detail {

namespace {

// The line without its notes in parentheses: the verdict stands outside them.
void withoutNotes(std::string_view line, std::string& out) {
    out.clear();
    int depth = 0;
    for (char c : line) {
        if (c == '(') ++depth;
        else if (c == ')' && depth > 0) --depth;
        else if (depth == 0) out += c;
    }
}

bool has(std::string_view text, std::string_view phrase) { return text.find(phrase) != std::string_view::npos; }

int occurrences(std::string_view text, std::string_view word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// The verdict a line of a check's table gives (docs/applicability.md,
// "Verdicts"), or Inside when it gives none that matters.
Verdict lineVerdict(std::string_view bare) {
    if (has(bare, "not physical")) return Verdict::NotPhysical;
    // A row of the ship types' table: one verdict per type, not the hull's.
    if (occurrences(bare, "inside") + occurrences(bare, "outside") >= common::shipTypeCount) return Verdict::Inside;
    for (const char* phrase : {"outside", "planing", "beyond the", "refused:", "not a number", "extrapolated"})
        if (has(bare, phrase)) return Verdict::Outside;
    if (has(bare, "above the sample")) return Verdict::AboveSample;
    if (has(bare, "unreliable")) return Verdict::Unreliable;
    return Verdict::Inside;
}

ImoVerdict imoLineVerdict(std::string_view bare) {
    if (has(bare, "fails")) return ImoVerdict::Fails;
    if (has(bare, "not applicable")) return ImoVerdict::NotApplicable;
    if (has(bare, "meets")) return ImoVerdict::Meets;
    return ImoVerdict::None;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

Check judged(const Outcome& outcome, std::string table) {
    Check c;
    if (outcome.inputError) {
        c.error = outcome.error;
        c.verdict = Verdict::NotPhysical;
        c.reason = outcome.error;
        return c;
    }
    // Inside, only the IMO verdict is left to read.
    const size_t imoAt = table.find("\nIMO");
    const std::string_view read =
        std::string_view(table).substr(!outcome.inside ? 0 : imoAt == std::string::npos ? table.size() : imoAt);
    const std::vector<std::string_view> lines = linesOf(read);
    bool imoSection = false;
    std::string bare;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) {
            imoSection = false;
            continue;
        }
        if (line.substr(0, 3) == "IMO") {
            imoSection = true;
            continue;
        }
        withoutNotes(line, bare);
        // The IMO criteria: the lines of its section, and every line that
        // meets or fails a limit.
        const ImoVerdict v = imoLineVerdict(bare);
        if (imoSection || v == ImoVerdict::Meets || v == ImoVerdict::Fails) {
            if (v == ImoVerdict::None || c.imo == ImoVerdict::Fails) continue;
            if (c.imo == ImoVerdict::None || v == ImoVerdict::Fails) c.imo = v, c.imoReason = common::collapsedLine(line);
            continue;
        }
        const Verdict found = lineVerdict(bare);
        if (found <= c.verdict) continue;
        c.verdict = found;
        // "Physical validity: not physical" heads the values, one a line.
        constexpr std::string_view physicalHeading = ": not physical";
        const bool heading = line.size() > physicalHeading.size() &&
                             line.substr(line.size() - physicalHeading.size()) == physicalHeading;
        c.reason = common::collapsedLine(heading && i + 1 < lines.size() ? lines[i + 1] : line);
    }
    settle(c, outcome);
    c.table = std::move(table);
    return c;
}


}  // namespace navcalc::detail
