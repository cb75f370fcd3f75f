// soundsynth: "sound NAME SECONDS" begins a sound made of "tone" and
// "noise" lines; "music NAME TEMPO BEATS" begins a loop made of "voice"
// (the instrument of the lines after it) and "notes" lines. The next begin
// or the end of the recipe writes it.
#include "tools/soundsynth/soundsynth.h"

#include "tools/recipe/recipe.h"
#include "tools/soundsynth/synthesis.h"
#include "tools/writers/oggBuilder.h"
#include "tools/writers/wavBuilder.h"

#include <map>
#include <optional>

namespace {

// Runs a recipe line by line, with this state carrying what one command leaves for the next.
// "sound" and "music" open a track through Begin, the other commands mix into it or set the voice,
// and Finish converts it to 16-bit samples and writes the file. An empty track means nothing is
// open, which is how a misplaced command is noticed. Each recipe gets its own state, so neither an
// open sound nor a voice passes from one source to the next.
struct soundState {
    const recipeFile* file = nullptr;
    std::string root;
    std::string name;
    std::optional<std::vector<float>> track;
    // Music: seconds a beat, and the instrument of the notes that follow.
    bool music = false;
    // Set by "music" from its tempo: 120 beats a minute gives 60 / 120 = 0.5 seconds.
    double beat = 0.5;
    // Serves as a template: Notes copies it and fills in start, duration and pitch for each note.
    toneSpec voice;
};

using commandHandler = void (*)(soundState&, const recipeLine&);

// The reference points into state.track, so it must not be kept across Finish or Begin, which
// clear or replace the track.
std::vector<float>& Track(soundState& state, const recipeLine& line) {
    if (!state.track)
        RecipeFail(*state.file, line, "\"" + line.words[0] + "\" needs a sound begun before it");
    return *state.track;
}

void Finish(soundState& state) {
    // Makes the call harmless when nothing is open, as at the first begin of a recipe or the end
    // of one without sounds.
    if (!state.track) return;
    std::vector<int16_t> samples = SynthSamples(*state.track);
    std::string bytes;
    if (state.name.ends_with(".ogg")) {
        bytes = OggVorbisBuild(1, synthRate, samples);
    } else {
        std::string pcm;
        // WAV samples are stored low byte first on any host: 0x1234 becomes 0x34, 0x12.
        for (int16_t s : samples)
            pcm += static_cast<char>(s & 0xFF), pcm += static_cast<char>((s >> 8) & 0xFF);
        bytes = WavMono(synthRate, pcm);
    }
    RecipeWriteFile(RecipeContentPath(state.root, state.name), bytes);
    state.track.reset();
}

void Begin(soundState& state, const recipeLine& line, double seconds, bool music) {
    // Must come before the name is replaced, since Finish writes the previous track under
    // state.name.
    Finish(state);
    state.name = RecipeContentName(*state.file, line, 1);
    if (!state.name.ends_with(".wav") && !state.name.ends_with(".ogg")) {
        RecipeFail(*state.file, line, "\"" + state.name + "\" must end in .wav or .ogg");
    }
    state.music = music;
    // Starts silent, because the synthesis adds to what is there. The length is cut to whole
    // samples: 0.5 seconds gives 11025.
    state.track = std::vector<float>(static_cast<size_t>(seconds * synthRate), 0.0f);
}

void Sound(soundState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 3, 3);
    // The length is checked before Begin runs, so a bad one stops the recipe before the previous
    // sound is written.
    Begin(state, line, RecipeNumber(*state.file, line, 2, 0.01, 60), false);
}

void Music(soundState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 4, 4);
    state.beat = 60.0 / RecipeNumber(*state.file, line, 2, 20, 400);
    Begin(state, line, state.beat * RecipeInt(*state.file, line, 3, 1, 1000), true);
    // Each loop starts from the default instrument, so notes without a "voice" line do not inherit
    // the one from the loop before.
    state.voice = toneSpec{};
}

// Reads the word without a bounds check, so callers must run RecipeWordCount first.
const std::string& Wave(soundState& state, const recipeLine& line, size_t index) {
    if (!SynthWaveKnown(line.words[index])) {
        RecipeFail(*state.file, line, "wave must be sine, square, triangle or saw");
    }
    return line.words[index];
}

void Tone(soundState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 7, 11);
    std::vector<float>& track = Track(state, line);
    const recipeFile& file = *state.file;
    toneSpec tone;
    tone.start = RecipeNumber(file, line, 1, 0, 60);
    tone.duration = RecipeNumber(file, line, 2, 0.001, 60);
    tone.fromHz = RecipeNumber(file, line, 3, 20, 11000);
    tone.toHz = RecipeNumber(file, line, 4, 20, 11000);
    tone.amplitude = RecipeNumber(file, line, 5, 0, 1);
    tone.wave = Wave(state, line, 6);
    if (line.words.size() > 7) tone.attack = RecipeNumber(file, line, 7, 0, 60);
    if (line.words.size() > 8) tone.release = RecipeNumber(file, line, 8, 0, 60);
    // Ten words means a vibrato rate at index 9 with no depth at index 10. Attack and release may
    // be left out singly from the end and then keep the toneSpec defaults.
    if (line.words.size() == 10) RecipeFail(file, line, "a vibrato takes a rate and a depth");
    if (line.words.size() > 10) {
        tone.vibratoHz = RecipeNumber(file, line, 9, 0, 100);
        tone.vibratoDepth = RecipeNumber(file, line, 10, 0, 0.5);
    }
    // Only music wraps; in a plain sound, whatever runs past the end of the track is dropped.
    SynthTone(track, tone, state.music);
}

void Noise(soundState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 5, 8);
    std::vector<float>& track = Track(state, line);
    const recipeFile& file = *state.file;
    noiseSpec noise;
    noise.start = RecipeNumber(file, line, 1, 0, 60);
    noise.duration = RecipeNumber(file, line, 2, 0.001, 60);
    noise.amplitude = RecipeNumber(file, line, 3, 0, 1);
    noise.cutoffHz = RecipeNumber(file, line, 4, 20, 11000);
    if (line.words.size() > 5) noise.attack = RecipeNumber(file, line, 5, 0, 60);
    if (line.words.size() > 6) noise.release = RecipeNumber(file, line, 6, 0, 60);
    if (line.words.size() > 7)
        noise.seed = static_cast<uint32_t>(RecipeInt(file, line, 7, 0, 1 << 30));
    SynthNoise(track, noise, state.music);
}

void Voice(soundState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 5, 7);
    if (!state.track || !state.music)
        RecipeFail(*state.file, line, "\"voice\" needs a music begun before it");
    state.voice.wave = Wave(state, line, 1);
    state.voice.amplitude = RecipeNumber(*state.file, line, 2, 0, 1);
    state.voice.attack = RecipeNumber(*state.file, line, 3, 0, 10);
    state.voice.release = RecipeNumber(*state.file, line, 4, 0, 10);
    // Without vibrato values both fields return to 0, so the vibrato of an earlier "voice" line
    // does not carry over.
    state.voice.vibratoHz = line.words.size() > 6 ? RecipeNumber(*state.file, line, 5, 0, 100) : 0;
    state.voice.vibratoDepth =
        line.words.size() > 6 ? RecipeNumber(*state.file, line, 6, 0, 0.5) : 0;
}

// "notes BEAT NOTE:BEATS ...": notes one after another from the given beat;
// "R" rests. Each note sounds its length plus its voice's release.
void Notes(soundState& state, const recipeLine& line) {
    if (line.words.size() < 3)
        RecipeFail(*state.file, line, "\"notes\" takes a beat and one or more notes");
    if (!state.track || !state.music)
        RecipeFail(*state.file, line, "\"notes\" needs a music begun before it");
    // Each line counts from its own beat, so several "notes" lines can overlap to form chords or
    // parts.
    double at = RecipeNumber(*state.file, line, 1, 0, 1000);
    for (size_t i = 2; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        size_t colon = word.find(':');
        // Wraps the two halves as a line of their own so RecipeNumber can check the length and
        // still report the right line number. Without a colon the length is empty and fails as not
        // a number.
        recipeLine part{
            line.number,
            line.text,
            {word.substr(0, colon), colon == std::string::npos ? "" : word.substr(colon + 1)}};
        double beats = RecipeNumber(*state.file, part, 1, 0.125, 64);
        double hz = SynthNoteHz(part.words[0]);
        // SynthNoteHz gives 0 both for a rest and for an unknown name, so only "R" may pass with
        // it.
        if (hz == 0 && part.words[0] != "R")
            RecipeFail(*state.file, line, "\"" + part.words[0] + "\" is not a note");
        if (hz > 0) {
            toneSpec tone = state.voice;
            tone.start = at * state.beat;
            // The release is added so the fade starts once the written length is over. At 0.5
            // seconds a beat, one beat with a release of 0.02 lasts 0.52 seconds, and its fade
            // overlaps the next note.
            tone.duration = beats * state.beat + tone.release;
            tone.fromHz = tone.toHz = hz;
            SynthTone(*state.track, tone, true);
        }
        // Advances by the written length without the release, which keeps the notes on the beat;
        // rests advance too.
        at += beats;
    }
}

const std::map<std::string, commandHandler>& Commands() {
    static const std::map<std::string, commandHandler> commands = {
        {"sound", Sound}, {"music", Music}, {"tone", Tone},
        {"noise", Noise}, {"voice", Voice}, {"notes", Notes},
    };
    return commands;
}

void RunRecipe(const std::string& root, const std::string& path) {
    recipeFile file = RecipeRead(path);
    soundState state;
    // The state only borrows the file, which must outlive it; both are locals here.
    state.file = &file;
    state.root = root;
    for (const recipeLine& line : file.lines) {
        RecipeCommand(file, line, Commands())(state, line);
    }
    // No further begin line follows the last sound, so it is written here. If a line throws, this
    // is skipped and the open sound is not written.
    Finish(state);
}

} // namespace

int SoundsynthRun(const std::vector<std::string>& arguments, std::ostream& err) {
    return RecipeToolRun("soundsynth", arguments, err, RunRecipe);
}
