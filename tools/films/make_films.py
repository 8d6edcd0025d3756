#!/usr/bin/env python3
"""Makes the volume's films from tools/films/manifest.json.

Each film: the look's backdrop, a title card that fades into a small title strip,
emoji figures that slide in and move a little, the narration spoken by espeak-ng and
its captions burned in, sentence by sentence. Pictures are drawn with pango-view
(text and colour emoji) and rsvg-convert (backdrops, panels); ffmpeg puts them
together and encodes H.264 + AAC.

Usage: make_films.py [--jobs N] [--out DIR] [--check] [FILM ...]
FILM is a file name with or without ".mp4"; none means all of them.
--check only measures the narration and reports the films' lengths.
"""

import argparse
import base64
import concurrent.futures
import hashlib
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MANIFEST = os.path.join(HERE, "manifest.json")
TEXT_FONT = "Liberation Sans"
EMOJI_FONT = "Noto Color Emoji"


class FilmError(Exception):
    pass


def run(cmd, **kw):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if r.returncode != 0:
        raise FilmError("%s failed: %s" % (cmd[0], r.stderr.decode(errors="replace").strip()[-800:]))
    return r


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise FilmError("not a PNG: " + path)
    return struct.unpack(">II", head[16:24])


def data_uri(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def xml_escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def phase_of(*parts):
    """A stable number in [0, 1) so that figures of one film do not move in step."""
    h = hashlib.sha1("/".join(str(p) for p in parts).encode()).digest()
    return struct.unpack(">I", h[:4])[0] / 2**32


def sentences(text):
    parts = re.split(r"(?<=[.!?])\s+", text.strip())
    return [p for p in parts if p]


# ---------------------------------------------------------------- pictures

def pango(out, text, font, size_px, colour="#000000", width=None, align="center"):
    cmd = ["pango-view", "--no-display", "-q", "--dpi=72", "--margin=0", "--hinting=none",
           "--antialias=gray", "--background=transparent", "--foreground=" + colour,
           "--font=%s %d" % (font, size_px), "--align=" + align, "--text=" + text, "-o", out]
    if width:
        cmd += ["--width=%d" % width, "--wrap=word"]
    run(cmd)
    return png_size(out)


def pango_fit(out, text, font, size_px, colour, max_width):
    """One line when it fits, otherwise lines of about the same length within max_width."""
    w, h = pango(out, text, font, size_px, colour)
    if w <= max_width:
        return w, h
    lines = math.ceil(w / max_width)
    return pango(out, text, font, size_px, colour, width=min(max_width, w // lines + 60))


def svg_to_png(svg_text, out, tmp):
    src = os.path.join(tmp, os.path.basename(out) + ".svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg_text)
    run(["rsvg-convert", src, "-o", out])
    return png_size(out)


def title_card(film, look, tmp, W, H):
    """The opening card: a rounded panel with the title and the subtitle."""
    accent = look["accent"]
    t_png = os.path.join(tmp, "title_text.png")
    tw, th = pango_fit(t_png, film["title"], TEXT_FONT + " Bold", 76, accent, W - 260)
    parts = [(t_png, tw, th)]
    if film.get("subtitle"):
        s_png = os.path.join(tmp, "subtitle_text.png")
        sw, sh = pango_fit(s_png, film["subtitle"], TEXT_FONT + " Bold", 38, "#5a5a6e", W - 260)
        parts.append((s_png, sw, sh))
    gap = 18
    inner_h = sum(p[2] for p in parts) + gap * (len(parts) - 1)
    pw = min(W - 120, max(p[1] for p in parts) + 140)
    ph = inner_h + 100
    px, py = (W - pw) // 2, (H - ph) // 2 - 40
    body = ['<rect x="%d" y="%d" width="%d" height="%d" rx="44" fill="#ffffff" fill-opacity="0.93"/>' % (px, py, pw, ph),
            '<rect x="%d" y="%d" width="%d" height="%d" rx="44" fill="none" stroke="%s" stroke-width="8" stroke-opacity="0.6"/>'
            % (px + 4, py + 4, pw - 8, ph - 8, accent)]
    y = py + 50
    for path, w, h in parts:
        body.append('<image x="%d" y="%d" width="%d" height="%d" href="%s"/>' % ((W - w) // 2, y, w, h, data_uri(path)))
        y += h + gap
    svg = '<svg width="%d" height="%d">%s</svg>' % (W, H, "".join(body))
    out = os.path.join(tmp, "card.png")
    svg_to_png(svg, out, tmp)
    return out


def title_strip(film, look, tmp):
    """The small title that stays at the top once the card has gone."""
    t_png = os.path.join(tmp, "strip_text.png")
    tw, th = pango(t_png, film["title"], TEXT_FONT + " Bold", 34, look["accent"])
    w, h = tw + 48, th + 22
    svg = ('<svg width="%d" height="%d">'
           '<rect width="%d" height="%d" rx="%d" fill="#ffffff" fill-opacity="0.85"/>'
           '<image x="24" y="11" width="%d" height="%d" href="%s"/></svg>'
           % (w, h, w, h, h // 2, tw, th, data_uri(t_png)))
    out = os.path.join(tmp, "strip.png")
    svg_to_png(svg, out, tmp)
    return out


def caption(text, index, tmp, W):
    t_png = os.path.join(tmp, "caption_text%d.png" % index)
    tw, th = pango_fit(t_png, text, TEXT_FONT + " Bold", 42, "#ffffff", W - 200)
    w, h = tw + 64, th + 30
    svg = ('<svg width="%d" height="%d">'
           '<rect width="%d" height="%d" rx="26" fill="#1e2a3c" fill-opacity="0.68"/>'
           '<image x="32" y="15" width="%d" height="%d" href="%s"/></svg>'
           % (w, h, w, h, tw, th, data_uri(t_png)))
    out = os.path.join(tmp, "caption%d.png" % index)
    svg_to_png(svg, out, tmp)
    return out


def emoji(glyph, size_px, out):
    return pango(out, glyph, EMOJI_FONT, size_px)


# ---------------------------------------------------------------- sound

def speak(text, out, voice):
    run(["espeak-ng", "-v", voice["name"], "-s", str(voice["speed"]), "-p", str(voice["pitch"]),
         "-g", str(voice["wordGap"]), "-w", out, text])
    with wave.open(out, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise FilmError("espeak-ng gave an unexpected WAVE format")
        rate, pcm = w.getframerate(), w.readframes(w.getnframes())
    return rate, trim_silence(pcm, rate)


def trim_silence(pcm, rate, threshold=300, margin=0.04):
    """espeak-ng pads each sentence with about half a second of silence; the timeline sets the pauses."""
    samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm)
    loud = [i for i, s in enumerate(samples) if abs(s) > threshold]
    if not loud:
        return pcm
    pad = int(margin * rate)
    a, b = max(0, loud[0] - pad), min(len(samples), loud[-1] + pad)
    return pcm[2 * a:2 * b]


def tone_samples(notes, rate, gain):
    """Soft bell notes: (start s, frequency Hz, length s) with a quick rise and a long fall."""
    end = max(s + l for s, _, l in notes)
    buf = [0.0] * int(end * rate + 1)
    for start, freq, length in notes:
        n0 = int(start * rate)
        for i in range(int(length * rate)):
            t = i / rate
            env = min(1.0, t / 0.01) * math.exp(-4.0 * t / length)
            buf[n0 + i] += gain * env * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t))
    return buf


STINGS = {
    # rising and bright, for praise and the logo
    "chime": [(0.0, 523.25, 0.7), (0.12, 659.25, 0.7), (0.24, 783.99, 0.9)],
    # two low notes falling gently: "never mind", not a buzzer
    "soft": [(0.0, 440.0, 0.6), (0.22, 349.23, 0.8)],
}


def build_audio(film, timeline, voice, duration, out):
    rate = None
    mix = None
    for start, pcm, r in timeline:
        if rate is None:
            rate = r
            mix = [0.0] * int(duration * rate + 1)
        samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm)
        n0 = int(start * rate)
        for i, s in enumerate(samples):
            if n0 + i < len(mix):
                mix[n0 + i] += s * voice["gain"]
    sting = film.get("sting")
    if sting:
        if sting not in STINGS:
            raise FilmError("%s: unknown sting %r" % (film["file"], sting))
        for i, s in enumerate(tone_samples(STINGS[sting], rate, 5000.0)):
            if i < len(mix):
                mix[i] += s
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(mix), *(max(-32767, min(32767, int(round(v)))) for v in mix)))


# ---------------------------------------------------------------- motion

def motion_expr(kind, p, dur):
    """Offsets (dx, dy) in pixels as ffmpeg expressions of t."""
    P = "%.4f" % p
    table = {
        "bob": ("0", "14*sin(2*PI*(0.9*t+%s))" % P),
        "hop": ("0", "-34*abs(sin(PI*(1.1*t+%s)))" % P),
        "sway": ("22*sin(2*PI*(0.6*t+%s))" % P, "4*sin(2*PI*(1.2*t+%s))" % P),
        "swim": ("46*sin(2*PI*(0.3*t+%s))" % P, "10*sin(2*PI*(0.9*t+%s))" % P),
        "float": ("8*sin(2*PI*(0.3*t+%s))" % P, "18*sin(2*PI*(0.5*t+%s))" % P),
        "slide": ("28*(t-%.2f)" % (dur / 2), "5*sin(2*PI*(1.5*t+%s))" % P),
        "still": ("0", "0"),
    }
    if kind not in table:
        raise FilmError("unknown motion %r" % kind)
    return table[kind]


def figure_layout(count, W):
    """Centres along the middle band, evenly spaced, and a size that fits them."""
    size = {1: 200, 2: 180, 3: 165, 4: 150, 5: 130, 6: 115}.get(count, 100)
    span = min(W - 240, count * (size + 70))
    xs = [W / 2 + span * ((i + 0.5) / count - 0.5) for i in range(count)]
    return size, xs


# ---------------------------------------------------------------- one film

def plan(film, cfg):
    """Speaks the narration and lays out the timeline; returns (duration, [(start, pcm, rate, text)])."""
    voice = cfg["voice"]
    t = cfg["timing"]["narrationStart"]
    parts = []
    with tempfile.TemporaryDirectory(prefix="film-say-") as tmp:
        for i, s in enumerate(sentences(film["narration"])):
            rate, pcm = speak(s, os.path.join(tmp, "s%d.wav" % i), voice)
            length = len(pcm) / 2 / rate
            parts.append((t, pcm, rate, s, length))
            t += length + cfg["timing"]["sentenceGap"]
    t -= cfg["timing"]["sentenceGap"]
    want = t + cfg["timing"]["tail"]
    lo, hi = cfg["timing"]["minLength"], cfg["timing"]["maxLength"]
    if want > hi + 1e-6:
        raise FilmError("%s: the narration needs %.2f s, longer than %.1f s; shorten it" % (film["file"], want, hi))
    return round(max(lo, want), 2), parts


def make_film(film, cfg, out_dir):
    W, H = cfg["width"], cfg["height"]
    fps = cfg["fps"]
    tm = cfg["timing"]
    look = cfg["looks"][film["look"]]
    duration, parts = plan(film, cfg)
    with tempfile.TemporaryDirectory(prefix="film-") as tmp:
        bg = os.path.join(tmp, "bg.png")
        run(["rsvg-convert", "-w", str(W), "-h", str(H), os.path.join(HERE, "looks", look["background"]), "-o", bg])
        card = title_card(film, look, tmp, W, H)
        strip = title_strip(film, look, tmp)

        inputs = []  # (png path)
        chains = []  # filter chain pieces
        over = []    # overlay steps: (input label, x expr, y expr, enable or None)

        def add_input(path):
            inputs.append(path)
            return len(inputs) - 1

        add_input(bg)

        # Ambient bits of the look (snowflakes, bubbles...), small and behind the figures.
        amb = look.get("ambient")
        if amb:
            a_png = os.path.join(tmp, "ambient.png")
            emoji(amb["glyph"], amb.get("size", 44), a_png)
            for k in range(amb.get("count", 4)):
                idx = add_input(a_png)
                p = phase_of(film["file"], "ambient", k)
                x0 = 80 + (W - 160) * ((k + p * 0.8) / amb.get("count", 4))
                speed = amb.get("speed", 40)
                if amb.get("direction", "down") == "down":
                    y = "mod(%.1f+%d*t,%d)-60" % (p * H, speed, H + 120)
                else:
                    y = "%d-mod(%.1f+%d*t,%d)" % (H + 60, p * H, speed, H + 120)
                x = "%.1f+18*sin(2*PI*(0.4*t+%.3f))" % (x0, p)
                chains.append("[%d:v]format=rgba,colorchannelmixer=aa=%.2f[a%d]" % (idx, amb.get("opacity", 0.8), idx))
                over.append(("a%d" % idx, x, y, None))

        # Figures: slide up into place one after the other, then keep moving.
        figs = [f if isinstance(f, dict) else {"glyph": f} for f in film["figures"]]
        size, xs = figure_layout(len(figs), W)
        cy = tm.get("figureY", H * 0.5)
        for i, f in enumerate(figs):
            f_png = os.path.join(tmp, "figure%d.png" % i)
            emoji(f["glyph"], f.get("size", size), f_png)
            idx = add_input(f_png)
            p = phase_of(film["file"], i, f["glyph"])
            dx, dy = motion_expr(f.get("motion", film.get("motion", look.get("motion", "bob"))), p, duration)
            t0 = tm["figuresIn"] + 0.12 * i
            enter = "%d*pow(1-clip((t-%.2f)/0.5,0,1),3)" % (H * 0.7, t0)
            x = "%.1f-overlay_w/2+%s" % (xs[i] + f.get("dx", 0), dx)
            y = "%.1f-overlay_h/2+%s+%s" % (cy + f.get("dy", 0), dy, enter)
            chains.append("[%d:v]format=rgba[f%d]" % (idx, idx))
            over.append(("f%d" % idx, x, y, "gte(t,%.2f)" % t0))

        # The card covers the start and fades; the strip takes over.
        cout = tm["cardOut"]
        idx = add_input(card)
        chains.append("[%d:v]format=rgba,fade=t=out:st=%.2f:d=0.4:alpha=1[c%d]" % (idx, cout, idx))
        over.append(("c%d" % idx, "0", "0", "lt(t,%.2f)" % (cout + 0.45)))
        idx = add_input(strip)
        chains.append("[%d:v]format=rgba,fade=t=in:st=%.2f:d=0.35:alpha=1[s%d]" % (idx, cout + 0.1, idx))
        over.append(("s%d" % idx, "24", "20", "gte(t,%.2f)" % (cout + 0.1)))

        # Captions, one sentence at a time, while it is spoken.
        for k, (start, _, _, text, length) in enumerate(parts):
            c_png = caption(text, k, tmp, W)
            idx = add_input(c_png)
            a = start - 0.1
            b = start + length + (tm["sentenceGap"] if k + 1 < len(parts) else tm["tail"]) - 0.05
            if k + 1 == len(parts):
                b = duration + 1
            chains.append("[%d:v]format=rgba,fade=t=in:st=%.2f:d=0.15:alpha=1[t%d]" % (idx, max(0, a), idx))
            over.append(("t%d" % idx, "(main_w-overlay_w)/2", "main_h-overlay_h-26",
                         "between(t,%.2f,%.2f)" % (max(0, a), b)))

        graph = list(chains)
        cur = "0:v"
        for n, (label, x, y, enable) in enumerate(over):
            nxt = "v%d" % n
            opts = "x='%s':y='%s':eval=frame:format=auto" % (x, y)
            if enable:
                opts += ":enable='%s'" % enable
            graph.append("[%s][%s]overlay=%s[%s]" % (cur, label, opts, nxt))
            cur = nxt
        graph.append("[%s]fade=t=in:st=0:d=0.25,fade=t=out:st=%.2f:d=0.3,format=yuv420p[vout]" % (cur, duration - 0.3))

        wav = os.path.join(tmp, "voice.wav")
        build_audio(film, [(s, pcm, r) for s, pcm, r, _, _ in parts], cfg["voice"], duration, wav)

        enc = cfg["encoding"]
        cmd = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-threads", "1", "-filter_threads", "1"]
        for path in inputs:
            cmd += ["-loop", "1", "-framerate", str(fps), "-t", "%.2f" % duration, "-i", path]
        cmd += ["-i", wav]
        script = os.path.join(tmp, "graph.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(";\n".join(graph))
        target = os.path.join(out_dir, film["file"])
        partial = target + ".part.mp4"
        cmd += ["-filter_complex_script", script, "-map", "[vout]", "-map", "%d:a" % len(inputs),
                "-c:v", "libx264", "-preset", enc["preset"], "-crf", str(enc["crf"]), "-tune", "animation",
                "-profile:v", "high", "-pix_fmt", "yuv420p", "-g", str(enc["keyframeEvery"]), "-threads", "1",
                "-r", str(fps), "-c:a", "aac", "-b:a", enc["audioBitrate"], "-ac", "1",
                "-t", "%.2f" % duration, "-movflags", "+faststart", "-map_metadata", "-1",
                "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", partial]
        run(cmd)
        os.replace(partial, target)
    return film["file"], duration, os.path.getsize(target)


# ---------------------------------------------------------------- the manifest

def load_manifest():
    with open(MANIFEST, encoding="utf-8") as f:
        m = json.load(f)
    seen = set()
    for film in m["films"]:
        for key in ("file", "title", "narration", "figures", "look"):
            if key not in film:
                raise FilmError("manifest: a film (%s) has no %r" % (film.get("file", "?"), key))
        if film["look"] not in m["looks"]:
            raise FilmError("manifest: %s: unknown look %r" % (film["file"], film["look"]))
        if film["file"] in seen:
            raise FilmError("manifest: %s is listed twice" % film["file"])
        seen.add(film["file"])
    return m


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "StreamingAssets"))
    ap.add_argument("--check", action="store_true")
    ap.add_argument("films", nargs="*")
    args = ap.parse_args()
    try:
        m = load_manifest()
    except (FilmError, ValueError) as e:
        sys.exit("make_films: %s" % e)
    cfg = dict(m["settings"])
    cfg["looks"] = m["looks"]
    films = m["films"]
    if args.films:
        want = {f if f.endswith(".mp4") else f + ".mp4" for f in args.films}
        unknown = want - {f["file"] for f in films}
        if unknown:
            sys.exit("make_films: not in the manifest: " + ", ".join(sorted(unknown)))
        films = [f for f in films if f["file"] in want]

    if args.check:
        bad = 0
        for film in films:
            try:
                d, parts = plan(film, cfg)
                print("%-14s %5.2f s  %s" % (film["file"], d, film["narration"]))
            except FilmError as e:
                bad += 1
                print("make_films: %s" % e)
        sys.exit(1 if bad else 0)

    os.makedirs(args.out, exist_ok=True)
    failed = 0
    total = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {pool.submit(make_film, f, cfg, args.out): f for f in films}
        for job in concurrent.futures.as_completed(jobs):
            try:
                name, d, size = job.result()
                total += size
                print("%-14s %5.2f s %7.1f KB" % (name, d, size / 1024), flush=True)
            except FilmError as e:
                failed += 1
                print("make_films: %s" % e, file=sys.stderr, flush=True)
    print("%d films, %.2f MB" % (len(films) - failed, total / 1024 / 1024))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
