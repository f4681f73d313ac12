#!/usr/bin/env python3
"""Speaks the mission intro's lines in every language of the localization table and stores them as
sound files beside the other sounds: the news reader's report (news_<code>.ogg) and the dispatcher's
call to the crew over the radio (radio_call_<code>.ogg). The words are the table's own texts, so what
is heard is what the subtitles show.

Needs espeak-ng (the voices), sox (the radio's band and crackle, levels) and oggenc, all installed by
scripts/setup. The output is the same on every run for the same programs.

  tools/make_voices/make_voices.py [ASSETS_DIR]     (default: the repository's assets folder)
"""

import array
import json
import math
import os
import subprocess
import sys
import tempfile

# Text ids in the localization table.
NEWS_TEXT = 196
RADIO_TEXT = 197

# Column (1-based, the table's "lngN") -> the clip suffix the game asks for and the espeak-ng voice.
# The suffixes are the game's language codes (game/hud/intro_voice_script.cpp).
LANGUAGES = [
    (1, "en", "en-gb"),
    (2, "ru", "ru"),
    (3, "zh", "cmn"),
    (4, "de", "de"),
    (5, "pt", "pt-br"),
    (6, "pl", "pl"),
]

RATE = 22050
# A steady news reader, a quicker clipped dispatcher.
NEWS_VOICE = {"speed": 150, "pitch": 45, "variant": "m3"}
RADIO_VOICE = {"speed": 165, "pitch": 35, "variant": "m1"}

# Spoken lines are brought to this loudness (dBFS, measured as the game's level check measures it)
# under a ceiling for their peaks, so they stand over the siren and the helicopter at the world's
# volumes without clipping.
VOICE_LOUDNESS_DB = -15.0
VOICE_CEILING_DB = -5.0


def run(args):
    subprocess.run(args, check=True)


def speak(text, voice, settings, wav):
    run(["espeak-ng", "-v", voice + "+" + settings["variant"], "-s", str(settings["speed"]),
         "-p", str(settings["pitch"]), "-w", wav, text])


def news(raw, out):
    # Broadcast sound: the voice's rumble and hiss cut, a little compression so it stays even, a
    # short breath of silence on each side.
    run(["sox", raw, "-r", str(RATE), "-c", "1", out, "gain", "-12",
         "highpass", "90", "lowpass", "7000",
         "compand", "0.01,0.15", "6:-70,-70,-50,-26,-30,-12,-12,-6,0,-4", "-6", "-90", "0.02",
         "pad", "0.15", "0.3", "norm", "-3"])


def radio(raw, work, out):
    # A handheld radio: a narrow telephone band, overdriven a little, over a bed of static that opens
    # with the press of the talk key and closes with its squelch tail.
    voice = os.path.join(work, "band.wav")
    run(["sox", raw, "-r", str(RATE), "-c", "1", voice, "gain", "-12",
         "highpass", "400", "lowpass", "2800", "overdrive", "18", "10",
         "compand", "0.005,0.10", "6:-70,-70,-50,-24,-30,-10,-12,-5,0,-4", "-6", "-90", "0.02",
         "pad", "0.25", "0.35", "norm", "-3"])
    length = float(subprocess.run(["soxi", "-D", voice], check=True, capture_output=True,
                                  text=True).stdout)
    static = os.path.join(work, "static.wav")
    run(["sox", "-n", "-r", str(RATE), "-c", "1", static, "synth", f"{length:.3f}", "pinknoise",
         "gain", "-26", "highpass", "500", "lowpass", "4000", "fade", "t", "0.03", f"{length:.3f}", "0.05"])
    # The key click at the start and the squelch burst at the end.
    click = os.path.join(work, "click.wav")
    run(["sox", "-n", "-r", str(RATE), "-c", "1", click, "synth", "0.04", "whitenoise",
         "gain", "-10", "lowpass", "3000", "fade", "t", "0", "0.04", "0.035"])
    tail = os.path.join(work, "tail.wav")
    run(["sox", "-n", "-r", str(RATE), "-c", "1", tail, "synth", "0.18", "whitenoise",
         "gain", "-14", "highpass", "800", "lowpass", "5000", "fade", "t", "0.005", "0.18", "0.12",
         "pad", f"{max(length - 0.2, 0):.3f}", "0"])
    run(["sox", "-m", voice, static, click, tail, out, "norm", "-3"])


def loudness_db(samples, rate):
    """Mean power of the 50 ms blocks within 20 dB of the loudest one (as fc::MeasureLevels)."""
    block = int(0.05 * rate)
    powers = []
    for at in range(0, len(samples), block):
        part = samples[at:at + block]
        powers.append(sum(v * v for v in part) / len(part))
    gate = max(powers) * 10 ** (-20 / 10)
    kept = [p for p in powers if p >= gate]
    return 10 * math.log10(sum(kept) / len(kept))


def level(path):
    """Raises the line to VOICE_LOUDNESS_DB and holds its peaks under VOICE_CEILING_DB with a
    look-ahead limiter (2 ms ahead, 60 ms release), in place."""
    import wave
    with wave.open(path, "rb") as w:
        rate = w.getframerate()
        pcm = array.array("h", w.readframes(w.getnframes()))
    x = [v / 32768.0 for v in pcm]
    ceiling = 10 ** (VOICE_CEILING_DB / 20)
    ahead = int(0.002 * rate)
    release = 1.0 / (0.06 * rate)
    for _ in range(3):  # the limiter takes a little loudness back: aim again
        boost = 10 ** ((VOICE_LOUDNESS_DB - loudness_db(x, rate)) / 20)
        y = [v * boost for v in x]
        need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in y]
        out = []
        gain = 1.0
        for i in range(len(y)):
            target = min(need[i:i + ahead + 1])
            gain = target if target < gain else min(target, gain + release)
            out.append(y[i] * gain)
        x = out
    pcm = array.array("h", (max(-32767, min(32767, round(v * 32767))) for v in x))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets")
    with open(os.path.join(assets, "localization", "MyGameLocalization.json"), encoding="utf-8") as f:
        table = {e["id"]: e for e in json.load(f)["entries"]}
    for id in (NEWS_TEXT, RADIO_TEXT):
        if id not in table:
            sys.exit(f"make_voices: the localization table has no text {id}")
    sounds = os.path.join(assets, "sounds")
    with tempfile.TemporaryDirectory() as work:
        for column, code, voice in LANGUAGES:
            for id, name in ((NEWS_TEXT, "news"), (RADIO_TEXT, "radio_call")):
                text = table[id][f"lng{column}"]
                raw = os.path.join(work, "raw.wav")
                speak(text, voice, NEWS_VOICE if name == "news" else RADIO_VOICE, raw)
                done = os.path.join(work, "done.wav")
                if name == "news":
                    news(raw, done)
                else:
                    radio(raw, work, done)
                level(done)
                target = os.path.join(sounds, f"{name}_{code}.ogg")
                run(["oggenc", "--quiet", "-q", "0", "-o", target, done])
                print(f"{os.path.basename(target):18} {os.path.getsize(target):7} bytes  {text}")


if __name__ == "__main__":
    main()
