// Reads the tune text format. A line is a header line (out, tempo, meter, swing, loop, reverb,
// loudness), a "voice" line, or notes for the voice above it; "#" at the start of a word begins a
// comment. Notes: "c4", "f#5", "bb3", chords "c4+e4+g4", glides "c5>g5", the plain hit "x",
// rest "r"; ":LEN" in beats ("1", "0.5", "1/3"; the last length when left out) with marks
// "!" loud, "?" soft, "^" short, "~" held full length; "|" bar lines are checked against the
// meter; "[ ... ]N" repeats N times (2 when N is left out).
// Depends on Instrument.h.
#include "Tune.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sounds {
namespace {

// Parses a tune in two stages. Tune::parse reads the lines, applies header values at once and
// stores each voice's words as tokens with their line numbers. Once all lines are in, Reader
// writes out the repeats and turns the tokens into timed notes, so a header line counts wherever
// it stands. The first fault stops the parse with its source and line in error, and no partial
// tune is returned. The finished tune answers questions about its length and converts beats into
// seconds with swing.
struct Token {
    std::string text;
    int line = 0;
};

// Default stream formatting drops needless zeros and keeps six digits: 4.0 prints as "4" and a
// third as "0.333333".
std::string format(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A fraction is split at its slash and each part parsed by the same function, so "1/3" gives
// 0.333. Otherwise strtod must use up the whole text, which refuses "2x", and the result must be
// finite, which refuses "inf" and "nan". value may be overwritten even on failure, so use it only
// after true.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    size_t slash = text.find('/');
    if (slash != std::string::npos) {
        double top = 0.0, bottom = 0.0;
        if (!parseNumber(text.substr(0, slash), top) || !parseNumber(text.substr(slash + 1), bottom)) return false;
        if (bottom == 0.0) return false;
        value = top / bottom;
        return true;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// One pitch: letter, optional "#" or "b", octave; "x" stands for middle C (drum hits).
bool parsePitch(const std::string& text, double& midi) {
    if (text == "x") {
        midi = 60.0;
        return true;
    }
    if (text.size() < 2) return false;
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') return false;
    int semitone = kSemitones[letter - 'a'];
    size_t i = 1;
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b' && i + 1 < text.size()) {
        --semitone;
        ++i;
    }
    // The length is compared first, so text[i] is not read past the end for "c#". Exactly one
    // digit from 0 to 8 may remain.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '8') return false;
    // Octave 4 puts c at 12 * 5 + 0 = 60 and a at 69. "bb3" is 11 - 1 + 48 = 58: the second b is a
    // flat because a character follows it.
    midi = 12.0 * (text[i] - '0' + 1) + semitone;
    return true;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        // Only a leading "#" starts a comment, so the sharp in "f#5" survives.
        if (word[0] == '#') break;
        out.push_back(word);
    }
    return out;
}

// Carries the source name and the caller's error string through the second stage. Both are
// references, so they must outlive the reader.
class Reader {
public:
    Reader(const std::string& source, std::string& error) : source_(source), error_(error) {}

    // Always returns false, so a bool method can report and leave in one statement; parse ignores
    // the result and returns nullopt itself.
    bool fail(int line, const std::string& reason) {
        error_ = source_ + ":" + std::to_string(line) + ": " + reason;
        return false;
    }

    // Copies tokens into out with every repeat written out; stops at a closing "]" when nested.
    bool expand(const std::vector<Token>& in, size_t& i, std::vector<Token>& out, int openLine, int depth) {
        // i is shared with the nested calls: an inner call leaves it on its closing bracket, which
        // the outer call reads for the count and then steps over. "[ c4 d4 ]3 e4" becomes seven
        // tokens. Copies keep their line numbers, so a fault inside a repeat still points at the
        // text.
        while (i < in.size()) {
            const Token& token = in[i];
            if (token.text == "[") {
                // Depth starts at 0, so nine nested repeats pass and the tenth is refused.
                if (depth > 8) return fail(token.line, "repeats nested too deeply");
                ++i;
                std::vector<Token> inner;
                if (!expand(in, i, inner, token.line, depth + 1)) return false;
                // in[i] exists here, because a nested call that runs out of tokens fails instead
                // of returning true.
                const Token& close = in[i];
                double count = 2.0;
                std::string digits = close.text.substr(1);
                if (!digits.empty() && (!parseNumber(digits, count) || count < 1 || count > 64 ||
                                        count != std::floor(count))) {
                    return fail(close.line, "repeat count \"" + digits + "\" is not a whole number from 1 to 64");
                }
                for (int n = 0; n < static_cast<int>(count); ++n) out.insert(out.end(), inner.begin(), inner.end());
                ++i;
            } else if (token.text[0] == ']') {
                if (depth == 0) return fail(token.line, "\"]\" without \"[\"");
                return true;
            } else {
                out.push_back(token);
                ++i;
            }
        }
        if (depth > 0) return fail(openLine, "\"[\" without \"]\"");
        return true;
    }

    // Walks the flattened tokens with a running beat position. A length carries over to later
    // tokens, rests included: "c4:0.5 d4 r:1 e4" starts its notes at beats 0, 0.5 and 2 and lasts
    // 3 beats. Because repeats are written out first, a second pass begins with the last length of
    // the first. The tune's meter must be final before this is called.
    bool readNotes(const std::vector<Token>& tokens, const Tune& tune, int octave, double hold, Voice& voice) {
        std::vector<Token> flat;
        size_t i = 0;
        if (!expand(tokens, i, flat, 0, 0)) return false;
        double position = 0.0;
        double length = 1.0;
        for (const Token& token : flat) {
            if (token.text == "|") {
                double bars = position / tune.meter;
                // The tolerance absorbs rounding from lengths such as 1/3. In a meter of 4, beat 8
                // passes as 2 bars, while 7.5 gives 1.875 and fails. The bar line itself takes no
                // time.
                if (std::fabs(bars - std::round(bars)) > 1e-6) {
                    return fail(token.line, "bar line at beat " + format(position) +
                                                " is not on a bar of " + format(tune.meter) + " beats");
                }
                continue;
            }
            NoteEvent note;
            note.beat = position;
            note.hold = hold;
            std::string head = token.text;
            std::string tail;
            size_t colon = head.find(':');
            if (colon != std::string::npos) {
                tail = head.substr(colon + 1);
                head = head.substr(0, colon);
            }
            // Marks may follow the pitch or the length.
            auto takeMarks = [&note](std::string& part) {
                // Marks are peeled off from the back, so several can be combined, and of two that
                // set the same value the leftmost wins. They change only this note, not the
                // following ones.
                while (!part.empty()) {
                    char c = part.back();
                    if (c == '!') note.velocity = 1.0f;
                    else if (c == '?') note.velocity = 0.5f;
                    else if (c == '^') note.hold = 0.45;
                    else if (c == '~') note.hold = 1.0;
                    else break;
                    part.pop_back();
                }
            };
            // The pitch's marks are taken last, so they win over those on the length: "c4!:0.5?"
            // is loud.
            takeMarks(tail);
            takeMarks(head);
            if (colon != std::string::npos) {
                // An empty length, as in "c4:", fails here too; only a token without a colon
                // reuses the previous one.
                if (!parseNumber(tail, length) || length <= 0.0 || length > 64.0) {
                    return fail(token.line, "length \"" + tail + "\" in \"" + token.text + "\" is not a number of beats");
                }
            }
            note.beats = length;
            if (head != "r") {
                size_t start = 0;
                // The "<=" lets an empty last part through to parsePitch, so "c4+" and a bare ":1"
                // are reported as not a note rather than passing unnoticed.
                while (start <= head.size()) {
                    size_t plus = head.find('+', start);
                    std::string part = head.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                    size_t arrow = part.find('>');
                    double from = 0.0, to = 0.0;
                    bool ok = parsePitch(part.substr(0, arrow), from);
                    // Without an arrow both ends are the same pitch, so a plain note is a glide
                    // that does not move.
                    to = from;
                    if (ok && arrow != std::string::npos) ok = parsePitch(part.substr(arrow + 1), to);
                    if (!ok) return fail(token.line, "\"" + part + "\" in \"" + token.text + "\" is not a note");
                    // The voice's octave shifts both ends by 12 per step: "c5>g5" with octave=-1
                    // is stored as 60 and 67. The drum hit "x" is shifted as well.
                    note.pitches.emplace_back(from + 12.0 * octave, to + 12.0 * octave);
                    if (plus == std::string::npos) break;
                    start = plus + 1;
                }
                voice.notes.push_back(note);
            }
            // Rests advance the position too, though they store no event, so closing rests count
            // towards the voice's length.
            position += length;
        }
        voice.lengthBeats = position;
        return true;
    }

private:
    const std::string& source_;
    std::string& error_;
};

}  // namespace

double Tune::lengthBeats() const {
    double length = 0.0;
    for (const Voice& voice : voices) length = std::max(length, voice.lengthBeats);
    return length;
}

// swing is the point in the beat where its second half begins, and each half is stretched or
// squeezed evenly to meet it. Whole beats stay put and time never runs backwards. At tempo 120
// with swing 0.6, beat 1.5 falls at 1.6 * 0.5 = 0.8 s instead of 0.75 s.
double Tune::secondsAt(double beat) const {
    double whole = std::floor(beat);
    double part = beat - whole;
    double shifted = part < 0.5 ? part / 0.5 * swing : swing + (part - 0.5) / 0.5 * (1.0 - swing);
    return (whole + shifted) * 60.0 / tempo;
}

std::optional<Tune> Tune::parse(const std::string& text, const std::string& source, std::string& error) {
    Reader reader(source, error);
    Tune tune;
    tune.source = source;
    bool haveTempo = false;

    // A voice as read so far. octave and hold are kept beside it because they are worked into the
    // notes by readNotes.
    struct Pending {
        Voice voice;
        int octave = 0;
        double hold = 0.92;
        std::vector<Token> tokens;
    };
    std::vector<Pending> pending;

    std::istringstream in(text);
    std::string line;
    int number = 0;
    // number is captured by reference, so a fault names the line being read at the time of the
    // call.
    auto number01 = [&](const std::vector<std::string>& w, double low, double high, double& value) {
        if (w.size() != 2 || !parseNumber(w[1], value) || value < low || value > high) {
            return reader.fail(number, "\"" + w[0] + "\" takes one number from " + format(low) + " to " + format(high));
        }
        return true;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const std::string& key = w[0];
        if (key == "out") {
            if (w.size() < 2) {
                reader.fail(number, "\"out\" needs at least one file name");
                return std::nullopt;
            }
            for (size_t k = 1; k < w.size(); ++k) {
                const std::string& name = w[k];
                // The size test comes first, so size() - 4 cannot wrap, and it also demands at
                // least one character before the ending.
                if (name.size() < 5 || name.compare(name.size() - 4, 4, ".ogg") != 0 ||
                    name.find('/') != std::string::npos) {
                    reader.fail(number, "output \"" + name + "\" is not a plain .ogg file name");
                    return std::nullopt;
                }
                // Several "out" lines add up, and outputLine keeps the last of them for later
                // messages.
                tune.outputs.push_back(name);
            }
            tune.outputLine = number;
        } else if (key == "tempo") {
            if (!number01(w, 20.0, 400.0, tune.tempo)) return std::nullopt;
            haveTempo = true;
        } else if (key == "meter") {
            if (!number01(w, 1.0, 16.0, tune.meter)) return std::nullopt;
        } else if (key == "swing") {
            if (!number01(w, 0.5, 0.75, tune.swing)) return std::nullopt;
        } else if (key == "reverb") {
            if (!number01(w, 0.0, 1.0, tune.reverb)) return std::nullopt;
        } else if (key == "loudness") {
            // Read into a local because tune.loudness is optional; left unset, the builder picks
            // the target by kind.
            double value = 0.0;
            if (!number01(w, -40.0, -6.0, value)) return std::nullopt;
            tune.loudness = value;
        } else if (key == "loop") {
            if (w.size() != 1) {
                reader.fail(number, "\"loop\" takes nothing after it");
                return std::nullopt;
            }
            tune.loop = true;
        } else if (key == "voice") {
            Pending next;
            next.voice.line = number;
            if (w.size() < 2) {
                reader.fail(number, "\"voice\" needs an instrument");
                return std::nullopt;
            }
            next.voice.instrument = Instrument::find(w[1]);
            if (!next.voice.instrument) {
                std::string known;
                for (const std::string& name : Instrument::names()) known += (known.empty() ? "" : ", ") + name;
                reader.fail(number, "unknown instrument \"" + w[1] + "\" (known: " + known + ")");
                return std::nullopt;
            }
            for (size_t k = 2; k < w.size(); ++k) {
                double value = 0.0;
                const std::string& option = w[k];
                // Each test parses its own part of the option into value, and one outside its
                // range falls through to the error. A bare number counts as volume only straight
                // after the instrument: "voice bass 0.8 octave=-1" is accepted, "voice bass
                // octave=-1 0.8" is not.
                if (option.rfind("octave=", 0) == 0 && parseNumber(option.substr(7), value) &&
                    value == std::floor(value) && std::fabs(value) <= 4) {
                    next.octave = static_cast<int>(value);
                } else if (option.rfind("hold=", 0) == 0 && parseNumber(option.substr(5), value) &&
                           value > 0.0 && value <= 1.0) {
                    next.hold = value;
                } else if (option.rfind("pan=", 0) == 0 && parseNumber(option.substr(4), value) &&
                           std::fabs(value) <= 1.0) {
                    next.voice.pan = value;
                } else if (k == 2 && parseNumber(option, value) && value > 0.0 && value <= 2.0) {
                    next.voice.volume = static_cast<float>(value);
                } else {
                    reader.fail(number, "voice option \"" + option +
                                            "\" is not a volume (0..2), octave=N (-4..4), hold=X (0..1) or pan=X (-1..1)");
                    return std::nullopt;
                }
            }
            pending.push_back(std::move(next));
        } else {
            if (pending.empty()) {
                reader.fail(number, "notes before any \"voice\" line");
                return std::nullopt;
            }
            // Notes go to the latest voice, even when header lines stand between them and its
            // "voice" line.
            for (const std::string& word : w) pending.back().tokens.push_back({word, number});
        }
    }

    // These faults belong to no single line, so they carry the number of the last line read.
    if (tune.outputs.empty()) {
        reader.fail(number, "no \"out\" line names the file to write");
        return std::nullopt;
    }
    if (!haveTempo) {
        reader.fail(number, "no \"tempo\" line");
        return std::nullopt;
    }
    if (pending.empty()) {
        reader.fail(number, "no voices");
        return std::nullopt;
    }
    for (Pending& p : pending) {
        if (!reader.readNotes(p.tokens, tune, p.octave, p.hold, p.voice)) return std::nullopt;
        // A voice made only of rests ends up here as well.
        if (p.voice.notes.empty()) {
            reader.fail(p.voice.line, "voice has no notes");
            return std::nullopt;
        }
        tune.voices.push_back(std::move(p.voice));
    }
    if (tune.loop) {
        double length = tune.lengthBeats();
        for (const Voice& voice : tune.voices) {
            // The renderer folds a loop at the length of the longest voice, so a shorter one would
            // leave a gap on each round. The tolerance allows for rounding in summed lengths.
            if (std::fabs(voice.lengthBeats - length) > 1e-6) {
                reader.fail(voice.line, "voice lasts " + format(voice.lengthBeats) + " beats but the tune " +
                                            format(length) + "; every voice of a looping tune must last as long");
                return std::nullopt;
            }
        }
    }
    return tune;
}

}  // namespace sounds
