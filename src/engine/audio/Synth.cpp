// Effects and music loops rendered from their descriptions.

#include "engine/audio/Synth.h"

#include "engine/assets/Data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::synth {

namespace {

constexpr float TwoPi = 6.28318530718f;
/// Seconds. Shorter edges than these click.
constexpr float ShortestAttack = 0.002f;
// Seconds.
constexpr float ShortestRelease = 0.006f;
// Seconds over which an effect's end is faded to silence.
constexpr float EndFade = 0.004f;

// Drums is for music tracks only: their notes become DrumHits, which AddDrum turns into voices of
// its own.
enum class Wave { Sine, Triangle, Square, Saw, Noise, Drums };

struct Envelope {
    float attack = 0.005f;  ///< Seconds to full level.
    float decay = 0.05f;    ///< Seconds from full level down to sustain.
    float sustain = 0.7f;   ///< Level held while the note is on, 0 to 1.
    float release = 0.08f;  ///< Seconds back to silence once the note ends.

    /// Level at `t` seconds for a note held `gate` seconds.
    float At(float t, float gate) const {
        // The level while the note is held. With the defaults, 0.03 s lies halfway through the
        // decay, so the level is 1 - 0.3 * 0.5 = 0.85.
        auto held = [&](float at) {
            if (at < attack) return at / attack;
            if (at < attack + decay) return 1.f - (1.f - sustain) * (at - attack) / decay;
            return sustain;
        };
        if (t < 0.f) return 0.f;
        if (t < gate) return held(t);
        // The release falls from the level reached when the gate ends, not from sustain, so short
        // notes do not jump. With an attack of 0.005 s, a gate of 0.0025 s releases from 0.5.
        float from = held(gate);
        float after = t - gate;
        return after >= release ? 0.f : from * (1.f - after / release);
    }
};

/// How one voice sounds, shared by effect voices and music tracks.
struct Timbre {
    Wave wave = Wave::Sine;
    float duty = 0.5f;  ///< Square waves: the high part of each period, 0 to 1.
    float volume = 1.f;
    Envelope envelope;
    float vibratoRate = 0.f;   ///< Hz.
    float vibratoDepth = 0.f;  ///< Fraction of the frequency.
    float lowpass = 0.f;       ///< Hz; 0 leaves the voice open.
    float highpass = 0.f;      ///< Hz; 0 keeps the lows.
};

struct Note {
    float start = 0.f;   ///< Seconds.
    float gate = 0.f;    ///< Seconds held before the release.
    float from = 440.f;  ///< Hz.
    float to = 440.f;
    float glide = 0.f;  ///< Seconds the move from `from` to `to` takes; 0: the whole gate.
    float level = 1.f;
};

/// A cheap deterministic noise source, so a description always renders the same samples.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    // Advances a linear congruential generator whose unsigned arithmetic wraps on purpose. The low
    // 8 bits, the least random ones, are dropped; the other 24 are mapped to -1 up to just below
    // 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 23) - 1.f;
    }
};

float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Expects `phase` from 0 up to 1. `step` is the phase moved per sample and only serves to smooth
// the edges of saws and squares. Noise ignores both, so a noise voice sounds the same at any
// frequency.
float Oscillator(Wave wave, float phase, float step, float duty, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(TwoPi * phase);
        case Wave::Triangle:
            return 1.f - 4.f * std::abs(phase - 0.5f);
        case Wave::Saw:
            return 2.f * phase - 1.f - PolyBlep(phase, step);
        case Wave::Square: {
            float value = phase < duty ? 1.f : -1.f;
            // The wave rises at phase 0 and falls at `duty`, so each edge gets its own correction.
            // The shift makes the falling edge land on 0: with duty 0.25, phase 0.25 becomes 1.0,
            // which fmod turns into 0. Adding 1 keeps the argument from going negative.
            return value + PolyBlep(phase, step) -
                   PolyBlep(std::fmod(phase + 1.f - duty, 1.f), step);
        }
        case Wave::Noise:
        case Wave::Drums:
            return noise.Next();
    }
    return 0.f;
}

// The share of the remaining distance a one-pole filter covers per sample. Near 0 it hardly
// follows its input; at 1 it would copy it.
float OnePole(float cutoff) {
    return 1.f - std::exp(-TwoPi * cutoff / float(SampleRate));
}

/// Adds one note into `out`; samples past the end wrap to the start when `wrap` is set, so a
/// loop's tails ring on into its beginning and the seam stays smooth.
void AddNote(std::vector<float>& out, const Timbre& timbre, const Note& note, bool wrap,
             Noise& noise) {
    // Notes are added to what `out` already holds, so levels may pass 1 until Normalise scales the
    // mix. With `wrap`, `out` must not be empty, since positions are taken modulo its size.
    const Envelope& envelope = timbre.envelope;
    float length = note.gate + envelope.release;
    int first = int(std::lround(note.start * SampleRate));
    int count = int(std::ceil(length * SampleRate));
    // 1 makes the lowpass copy its input, and 0 switches the highpass off below.
    float low = timbre.lowpass > 0.f ? OnePole(timbre.lowpass) : 1.f;
    float high = timbre.highpass > 0.f ? OnePole(timbre.highpass) : 0.f;
    float lowState = 0.f, highState = 0.f, phase = 0.f;
    // The floor avoids dividing by zero for a note without a gate. A glide from 110 to 440 Hz over
    // 0.2 s passes 220 Hz at 0.1 s and stays at 440 Hz from 0.2 s on.
    float glide = note.glide > 0.f ? note.glide : std::max(note.gate, 1e-3f);
    int size = int(out.size());
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            // A modulo rather than one subtraction, because a long release can run round a short
            // pattern several times.
            at %= size;
        }
        float t = float(i) / float(SampleRate);
        float frequency = note.from;
        if (note.to != note.from) {
            // Glides move evenly in pitch, as the ear hears them.
            frequency *= std::pow(note.to / note.from, std::min(t / glide, 1.f));
        }
        if (timbre.vibratoRate > 0.f)
            frequency *= 1.f + timbre.vibratoDepth * std::sin(TwoPi * timbre.vibratoRate * t);
        float step = frequency / float(SampleRate);
        // The cap at 0.5 is PolyBlep's limit. Only the edge smoothing sees it; the phase still
        // advances by the full step.
        float value = Oscillator(timbre.wave, phase, std::min(step, 0.5f), timbre.duty, noise);
        phase += step;
        // Brings the phase back below 1 even when a step spans more than one period.
        phase -= std::floor(phase);
        lowState += low * (value - lowState);
        value = lowState;
        if (high > 0.f) {
            // The highpass follows the lows with a second one-pole filter and subtracts them.
            highState += high * (value - highState);
            value -= highState;
        }
        out[size_t(at)] += value * envelope.At(t, note.gate) * timbre.volume * note.level;
    }
}

// Reading ------------------------------------------------------------------------------------

void CheckKeys(const Data& map, std::initializer_list<std::string_view> known) {
    // Unknown keys are errors, so a misspelt one is reported instead of silently leaving its
    // default in place.
    if (!map.IsMap()) map.Fail("expected a map");
    for (const auto& [key, value] : map.Entries()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            value.Fail("unknown key \"" + key + "\"");
    }
}

// The range is checked only for a value that is written down. A fallback is returned as it is,
// even outside `min` and `max`, which ReadEffect's duration makes use of.
float Number(const Data& map, std::string_view key, float fallback, float min, float max) {
    const Data* value = map.Find(key);
    if (!value) return fallback;
    float number = value->AsFloat();
    if (number < min || number > max) {
        value->Fail(std::string(key) + " must lie between " + std::to_string(min) + " and " +
                    std::to_string(max));
    }
    return number;
}

// Leaves the function through Fail for an unknown name, so it relies on Fail not returning, as do
// the other readers here.
Wave ReadWave(const Data& map, bool drumsAllowed) {
    const Data* value = map.Find("wave");
    if (!value) return Wave::Sine;
    const std::string& text = value->Text();
    if (text == "sine") return Wave::Sine;
    if (text == "triangle") return Wave::Triangle;
    if (text == "square") return Wave::Square;
    if (text == "saw") return Wave::Saw;
    if (text == "noise") return Wave::Noise;
    if (text == "drums" && drumsAllowed) return Wave::Drums;
    value->Fail("wave must be sine, triangle, square, saw, noise" +
                std::string(drumsAllowed ? " or drums" : "") + ", not \"" + text + "\"");
}

Timbre ReadTimbre(const Data& map, bool drumsAllowed) {
    Timbre timbre;
    timbre.wave = ReadWave(map, drumsAllowed);
    timbre.duty = Number(map, "duty", 0.5f, 0.05f, 0.95f);
    timbre.volume = Number(map, "volume", 1.f, 0.f, 4.f);
    Envelope& envelope = timbre.envelope;
    // The range check comes first and the floor after it: an attack of 0 is accepted and becomes
    // 0.002 s. Decay and release are raised the same way.
    envelope.attack = std::max(Number(map, "attack", envelope.attack, 0.f, 10.f), ShortestAttack);
    envelope.decay = std::max(Number(map, "decay", envelope.decay, 0.f, 10.f), 1e-3f);
    envelope.sustain = Number(map, "sustain", envelope.sustain, 0.f, 1.f);
    envelope.release =
        std::max(Number(map, "release", envelope.release, 0.f, 10.f), ShortestRelease);
    // An empty vibrato map is enough to turn it on, at 5 Hz and a depth of 1 percent.
    if (const Data* vibrato = map.Find("vibrato")) {
        CheckKeys(*vibrato, {"rate", "depth"});
        timbre.vibratoRate = Number(*vibrato, "rate", 5.f, 0.f, 40.f);
        timbre.vibratoDepth = Number(*vibrato, "depth", 0.01f, 0.f, 0.5f);
    }
    timbre.lowpass = Number(map, "lowpass", 0.f, 0.f, 20000.f);
    timbre.highpass = Number(map, "highpass", 0.f, 0.f, 20000.f);
    return timbre;
}

/// Scales to `peak` of full scale and converts; silence stays silence.
std::vector<int16_t> Normalise(const std::vector<float>& mix, float peak) {
    // Quiet mixes are raised as well as loud ones lowered, so voice volumes only count relative to
    // each other and `peak` alone sets the loudness. If the loudest sample is 2.5 and the peak
    // 0.5, the scale is 0.2 and a sample of 1.25 becomes 0.25, stored as 8192.
    float loudest = 0.f;
    for (float sample : mix)
        loudest = std::max(loudest, std::abs(sample));
    float scale = loudest > 1e-6f ? peak / loudest : 0.f;
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(mix[i] * scale, -1.f, 1.f) * 32767.f));
    return out;
}

// Effects ------------------------------------------------------------------------------------

/// One note of one voice: an effect's voice, or a tone of a music track.
struct Voice {
    Timbre timbre;
    Note note;
};

/// A drum hit: kick, snare, hat or open hat (`k`, `s`, `h`, `o`) at a time and a level.
struct DrumHit {
    char drum = 'k';
    float start = 0.f;
    // The track's volume, since AddDrum does not see the track's timbre.
    float level = 1.f;
};

/// A music track: its notes in the order they are played. A track that tiles holds one pass of
/// its pattern, rendered once and laid end to end.
struct Track {
    // For a drum track only the volume is used, copied into each hit. Such a track fills `drums`
    // and leaves `notes` empty; other tracks do the reverse.
    Timbre timbre;
    std::vector<Note> notes;
    std::vector<DrumHit> drums;
    bool drumTrack = false;
    size_t tileSamples = 0;  ///< One pass's samples when the track tiles, else 0.
};

}  // namespace

// Everything rendering needs, with times already in seconds and pitches in Hz. ClipRender holds it
// as const and rendering does not change it, so a background thread can work from it without the
// Data it was read from.
struct Score {
    bool music = false;
    float peak = EffectPeak;
    size_t samples = 0;
    std::vector<Voice> voices;  ///< Effects.
    std::vector<Track> tracks;  ///< Music.
};

namespace {

void ReadEffect(const Data& effect, Score& score) {
    CheckKeys(effect, {"volume", "duration", "voices"});
    score.peak = Number(effect, "volume", EffectPeak, 0.f, HighestPeak);
    const Data& voices = effect["voices"];
    if (!voices.IsList() || voices.Size() == 0) effect.Fail("an effect needs a list of voices");

    float end = 0.f;
    for (const Data& voice : voices.Items()) {
        CheckKeys(voice,
                  {"wave", "duty", "volume", "attack", "decay", "sustain", "release", "vibrato",
                   "lowpass", "highpass", "freq", "to", "glide", "start", "length"});
        Voice made;
        made.timbre = ReadTimbre(voice, false);
        made.note.from = Number(voice, "freq", 440.f, 10.f, 20000.f);
        // Without `to` the voice ends on the frequency it began with, so AddNote skips the glide.
        made.note.to = Number(voice, "to", made.note.from, 10.f, 20000.f);
        made.note.glide = Number(voice, "glide", 0.f, 0.f, 30.f);
        made.note.start = Number(voice, "start", 0.f, 0.f, 30.f);
        made.note.gate = Number(voice, "length", 0.1f, 0.f, 30.f);
        // Tracks when the last voice has faded out, release included.
        end = std::max(end, made.note.start + made.note.gate + made.timbre.envelope.release);
        score.voices.push_back(made);
    }
    // Without a duration the effect lasts until its last voice is silent. That may exceed the 30 s
    // allowed for a written one: a start of 30, a length of 30 and a release of 10 give 70 s.
    float duration = Number(effect, "duration", end, 0.01f, 30.f);
    score.samples = size_t(std::ceil(duration * SampleRate));
}

std::vector<int16_t> RenderEffect(const Score& score) {
    std::vector<float> mix(score.samples, 0.f);
    // All voices draw from this one generator in turn, so adding or lengthening a noise voice
    // changes the samples of the noise voices after it.
    Noise noise;
    for (const Voice& voice : score.voices)
        AddNote(mix, voice.timbre, voice.note, false, noise);
    // A duration shorter than the voices cuts them: fade the cut.
    size_t fade = std::min(mix.size(), size_t(EndFade * SampleRate));
    // Runs backwards from the last sample, which is multiplied by 0. The fade is no longer than
    // the mix, so the index cannot drop below its start.
    for (size_t i = 0; i < fade; ++i)
        mix[mix.size() - 1 - i] *= float(i) / float(fade);
    return Normalise(mix, score.peak);
}

// Music --------------------------------------------------------------------------------------

/// "C4", "F#3", "Bb2" to Hz (A4 = 440).
float NoteFrequency(std::string_view name, const Data& where) {
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        where.Fail("no note \"" + std::string(name) + "\"");
    // Indexing by letter is valid only because Fail has turned away everything outside A to G.
    int semitone = steps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    // The octave must be a single digit and the last character. The size is checked first, so a
    // name such as "C#" is refused without reading past its end.
    if (at >= name.size() || name[at] < '0' || name[at] > '8' || at + 1 != name.size())
        where.Fail("no note \"" + std::string(name) + "\": write a letter, # or b, and an octave");
    int octave = name[at] - '0';
    // Semitones from A4, where A is 9 above C. Bb2 gives 11 - 1 = 10, then 10 - 9 - 24 = -23,
    // about 116.5 Hz. Cb4 needs no special case: its semitone of -1 lands on B3.
    int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.f * std::pow(2.f, float(fromA4) / 12.f);
}

// One word of a pattern. Several pitches form a chord: they start together and share the beats.
struct Token {
    std::vector<std::string> pitches;  ///< Empty for a rest.
    float beats = 1.f;
};

// Splits the text at blanks, bar lines and commas, which carry no timing of their own. "C4+E4:2 |
// r:1" becomes a chord of two beats and a rest of one. Pitch names are not checked here, because
// drum tracks and tone tracks read them differently.
std::vector<Token> ReadNotes(const Data& notes) {
    std::vector<Token> tokens;
    const std::string& text = notes.Text();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of(" \t\n|,", at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        Token token;
        size_t colon = word.find(':');
        if (colon != std::string::npos) {
            try {
                token.beats = std::stof(word.substr(colon + 1));
            } catch (...) {
                notes.Fail("\"" + word + "\": the beats after ':' must be a number");
            }
            if (token.beats <= 0.f) notes.Fail("\"" + word + "\": beats must be more than 0");
            word.resize(colon);
        }
        if (word != "r" && word != "-") {
            size_t start = 0;
            // The `<=` keeps the empty name after a trailing plus: "C4+" yields "C4" and "", and
            // the empty one is then refused as a note or a drum.
            while (start <= word.size()) {
                size_t plus = word.find('+', start);
                if (plus == std::string::npos) plus = word.size();
                token.pitches.push_back(word.substr(start, plus - start));
                start = plus + 1;
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

char DrumName(std::string_view name, const Data& where) {
    if (name == "k" || name == "s" || name == "h" || name == "o") return name[0];
    where.Fail("drums are k (kick), s (snare), h (hat) or o (open hat), not \"" +
               std::string(name) + "\"");
}

/// Kick, snare and hats from noise and a falling sine.
void AddDrum(std::vector<float>& mix, const DrumHit& hit, Noise& noise) {
    // The envelopes bypass ReadTimbre and its floors. Each has a sustain of 0 and finishes its
    // decay within the gate, so the decay sets how long a drum rings and the release adds nothing
    // audible. The kick, for example, is silent after 0.122 s of its 0.16 s gate.
    const float start = hit.start;
    const float level = hit.level;
    Timbre timbre;
    Note note;
    if (hit.drum == 'k') {
        timbre.wave = Wave::Sine;
        timbre.envelope = {0.002f, 0.12f, 0.f, 0.05f};
        // The fall from 130 to 42 Hz in the first 0.1 s makes the thump.
        note = {start, 0.16f, 130.f, 42.f, 0.1f, level * 1.4f};
    } else if (hit.drum == 's') {
        timbre.wave = Wave::Noise;
        timbre.envelope = {0.002f, 0.09f, 0.f, 0.05f};
        timbre.lowpass = 6000.f;
        timbre.highpass = 700.f;
        // The frequencies only fill the fields, as noise has no pitch; the filters shape the
        // sound. The hats below do the same.
        note = {start, 0.12f, 200.f, 200.f, 0.f, level * 0.9f};
        Timbre body;
        body.wave = Wave::Triangle;
        body.envelope = {0.002f, 0.06f, 0.f, 0.04f};
        // A short falling triangle gives the snare a pitched body under its noise.
        AddNote(mix, body, {start, 0.08f, 210.f, 160.f, 0.05f, level * 0.5f}, true, noise);
    } else {
        timbre.wave = Wave::Noise;
        bool open = hit.drum == 'o';
        timbre.envelope = {0.001f, open ? 0.18f : 0.03f, 0.f, open ? 0.08f : 0.02f};
        timbre.highpass = 7000.f;
        note = {start, open ? 0.2f : 0.04f, 1000.f, 1000.f, 0.f, level * 0.35f};
    }
    AddNote(mix, timbre, note, true, noise);
}

void ReadMusic(const Data& music, Score& score) {
    CheckKeys(music, {"tempo", "beatsPerBar", "bars", "volume", "tracks"});
    score.music = true;
    float tempo = Number(music, "tempo", 110.f, 30.f, 300.f);
    int beatsPerBar = int(Number(music, "beatsPerBar", 4.f, 1.f, 16.f));
    int bars = int(Number(music, "bars", 16.f, 16.f, 256.f));
    score.peak = Number(music, "volume", MusicPeak, 0.f, 0.5f);
    const Data& tracks = music["tracks"];
    if (!tracks.IsList() || tracks.Size() == 0) music.Fail("music needs a list of tracks");

    // Whole samples a beat, so that repeated patterns line up exactly; the tempo moves by less
    // than a thousandth of a percent.
    int samplesPerBeat = int(std::lround(60.f / tempo * float(SampleRate)));
    float secondsPerBeat = float(samplesPerBeat) / float(SampleRate);
    int totalBeats = bars * beatsPerBar;
    score.samples = size_t(totalBeats) * size_t(samplesPerBeat);
    for (const Data& track : tracks.Items()) {
        CheckKeys(track, {"name", "wave", "duty", "volume", "attack", "decay", "sustain", "release",
                          "vibrato", "lowpass", "highpass", "gate", "notes"});
        Track made;
        made.timbre = ReadTimbre(track, true);
        made.drumTrack = made.timbre.wave == Wave::Drums;
        // The share of a note's beats it is held for; the rest is left to the release and the gap
        // before the next note.
        float gate = Number(track, "gate", 0.9f, 0.05f, 1.f);
        const Data& notes = track["notes"];
        if (!notes.IsScalar()) track.Fail("a track needs notes: a text of NOTE:BEATS words");
        std::vector<Token> pattern = ReadNotes(notes);
        float patternBeats = 0.f;
        for (const Token& token : pattern)
            patternBeats += token.beats;
        if (patternBeats <= 0.f) notes.Fail("the notes hold no beats");
        // How often the pattern fits the loop. With 16 bars of 4 beats, 16 beats fit 4 times,
        // while 6 beats fit 10.67 times and are refused. The tolerance allows for beats such as
        // 0.333 that do not add up exactly.
        float repeats = float(totalBeats) / patternBeats;
        if (std::abs(repeats - std::round(repeats)) > 1e-3f) {
            notes.Fail("the notes last " + std::to_string(patternBeats) +
                       " beats, which do not fill " + std::to_string(totalBeats) + " beats evenly");
        }
        int passes = int(std::round(repeats));
        // A pattern of whole beats is rendered once, its tails wrapping into its start, and laid
        // end to end: the same sound as rendering every pass, in a fraction of the time.
        bool tile = passes > 1 && std::abs(patternBeats - std::round(patternBeats)) < 1e-3f;
        // With 64 beats in all, an 8 beat pattern is stored as one pass of 8 beats. A 1.5 beat
        // pattern in 48 beats is not tiled: all 32 passes are written out as notes.
        if (tile) made.tileSamples = size_t(std::lround(patternBeats)) * size_t(samplesPerBeat);
        // Runs on across passes, so each later pass starts where the one before it ended.
        float beat = 0.f;
        for (int pass = 0; pass < (tile ? 1 : passes); ++pass) {
            for (const Token& token : pattern) {
                float start = beat * secondsPerBeat;
                for (const std::string& pitch : token.pitches) {
                    if (made.drumTrack) {
                        // A hit's beats only set the distance to the next one, since AddDrum fixes
                        // how long a drum sounds.
                        made.drums.push_back({DrumName(pitch, notes), start, made.timbre.volume});
                        continue;
                    }
                    float frequency = NoteFrequency(pitch, notes);
                    // The level stays at 1 because AddNote already applies the timbre's volume.
                    made.notes.push_back({start, token.beats * secondsPerBeat * gate, frequency,
                                          frequency, 0.f, 1.f});
                }
                // Advances once per token, after its pitches, so a chord shares one start and a
                // rest just moves time on.
                beat += token.beats;
            }
        }
        score.tracks.push_back(std::move(made));
    }
}

std::vector<int16_t> RenderMusic(const Score& score) {
    std::vector<float> mix(score.samples, 0.f);
    Noise noise;
    for (const Track& track : score.tracks) {
        std::vector<float> part(track.tileSamples);
        // Wrapping follows the size of the target: tails fold into the start of the tile for a
        // tiled track, and into the start of the whole loop otherwise.
        std::vector<float>& target = track.tileSamples ? part : mix;
        for (const DrumHit& hit : track.drums)
            AddDrum(target, hit, noise);
        for (const Note& note : track.notes)
            AddNote(target, track.timbre, note, true, noise);
        if (track.tileSamples) {
            // When the pattern's beats divide the total, as 8 divide 64, the last copy ends
            // exactly with the loop and the seam stays whole.
            for (size_t i = 0; i < mix.size(); ++i)
                mix[i] += part[i % part.size()];
        }
    }
    return Normalise(mix, score.peak);
}

}  // namespace

// Does all the checking, so mistakes in a description surface here and not later during rendering.
// If both keys are present, effect is read and music is left alone.
std::shared_ptr<const Score> Read(const Data& description) {
    if (!description.IsMap()) description.Fail("a sound is a map with effect: or music:");
    CheckKeys(description, {"effect", "music"});
    auto score = std::make_shared<Score>();
    if (const Data* effect = description.Find("effect")) {
        ReadEffect(*effect, *score);
    } else if (const Data* music = description.Find("music")) {
        ReadMusic(*music, *score);
    } else {
        description.Fail("a sound needs effect: or music:");
    }
    return score;
}

// Known as soon as the score is read, without rendering. Both renderers return exactly this many
// samples.
size_t SampleCount(const Score& score) {
    return score.samples;
}

// Keeps its mix and noise generator local, so threads can render at the same time and a score
// gives the same samples on every run.
std::vector<int16_t> Render(const Score& score) {
    return score.music ? RenderMusic(score) : RenderEffect(score);
}

std::vector<int16_t> Render(const Data& description) {
    return Render(*Read(description));
}

}  // namespace engine::synth
