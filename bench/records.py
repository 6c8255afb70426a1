#!/usr/bin/env python3
"""Records files as the drill appends them, generated for the benchmarks and the browser test: one
block() for all of them, and the kinds of file the bench scripts measure on. A test reads a small
file of every kind back through velkor-progress's reader, so that none drifts from the format.

Usage: records.py KIND [ARGUMENTS] > records.txt, with KIND and its arguments one of
  names-plain LEARNERS        a round per learner, names n0000000 and on in no order
  names-crafted LEARNERS      a round per learner, 8-byte names whose hashes under the
                              open-addressing table velkor-progress once kept its learners in all
                              fall into one slot
  throughput BLOCKS LEARNERS NAME_LENGTH
                              the learners taking turns, a round every 17 seconds of a school day,
                              every thousandth elapsed time in exponent form as %g writes it
  two-rounds                  a parent's single learner with two rounds a minute apart
  class, class30              five learners over six weeks; 30 over a term, one of whom stopped
                              three weeks before its end
  year                        one learner over a school year with a summer break
  big [BLOCKS]                25 learners as throughput has them, their scores growing; by default
                              as many rounds as 200 MB hold
  files COUNT FOLDER          COUNT files r1.txt ... of a round each in FOLDER, nothing on standard
                              output
"""
import datetime
import os
import random
import sys

WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
GRADES = ["F", "F", "F", "F", "F", "F", "D", "C", "B", "A", "A+"]  # by tens of percent


def clock_text(t):
    """`t` as the drill's clock text, without its line break: 'Mon Mar 01 09:15:00 2004'."""
    return "%.3s %.3s %02d %02d:%02d:%02d %4d" % (WEEKDAYS[t.weekday()], MONTHS[t.month - 1],
                                                 t.day, t.hour, t.minute, t.second, t.year)


def block(name, ended, seconds, score, host="velkor.example.org"):
    """The block of a round of `name` (text or bytes) that ended at `ended` (a datetime) after
    `seconds` with `score` right out of 10, as bytes, its figures as the drill gives them."""
    if isinstance(name, str):
        name = name.encode("utf-8")
    started = ended - datetime.timedelta(seconds=seconds)
    return (b"-------- velkor.exe freeware from %s---------\n"
            b"Test results for %s:\n"
            b"Ending time:    %s\n"
            b"Starting time:  %s\n"
            b"Elapsed time:   %s seconds.\n"
            b"10 problems, add/subtract mixed numbers\n"
            b"Problems/answers mixed numbers in lowest terms\n"
            b"Operands = 1-10 / 1-15, answers are always positive\n"
            b"Results: %d right out of 10, grade %d%% / %s\n"
            b"Time/performance rating: %d\n") % (
                host.encode("utf-8"), name, clock_text(ended).encode("ascii"),
                clock_text(started).encode("ascii"), (b"%g" % seconds), score, score * 10,
                GRADES[score].encode("ascii"), score * score * 10 // max(int(seconds), 1))


def crafted_names(learners):
    """8-byte names whose hashes under velkor-progress's old table all had their low 20 bits 0."""
    mask = (1 << 64) - 1
    c, k1, k2 = 0x9E3779B97F4A7C15, 0xBF58476D1CE4E5B9, 0x94D049BB133111EB

    def unshift(value, shift):  # the inverse of x ^ (x >> shift)
        x = value
        for _ in range(64 // shift + 1):
            x = value ^ (x >> shift)
        return x

    def name_with_hash(hash_value):  # the 8-byte name whose hash was `hash_value`
        h3 = unshift(hash_value, 29)
        h1 = unshift(h3 * pow(k2, -1, 1 << 64) & mask, 31)
        word = (h1 * pow(k1, -1, 1 << 64) & mask) ^ (8 * c & mask)
        return word.to_bytes(8, "little")

    names, i = [], 1
    while len(names) < learners:
        name = name_with_hash(i << 20)
        i += 1
        if not any(byte in name for byte in b"\n\r\0"):
            names.append(name)
    return names


def names_rounds(names):
    ended = datetime.datetime(2004, 3, 1, 9, 15, 45)
    for name in names:
        yield block(name, ended, 45, 7)


def throughput(blocks, learners, name_length):
    prefix = "Learner"
    while len(prefix) < name_length:
        prefix = prefix + "-" + prefix
    prefix = prefix[:max(name_length, 7)]
    draw = random.Random(7)
    at = datetime.datetime(2004, 3, 1, 9, 0, 0)
    for b in range(blocks):
        at += datetime.timedelta(seconds=17)
        if at.hour >= 17:
            at = (at + datetime.timedelta(days=1)).replace(hour=8, minute=0, second=0)
        seconds = 1000000 if b % 1000 == 999 else 20 + draw.randrange(280)
        yield block("%s %d" % (prefix, b % learners), at, seconds, draw.randrange(11))


def pictures(kind, blocks=200 * 1000 * 1000 // 410):
    random.seed(7)
    if kind == "two-rounds":
        # Zoë's two rounds a minute apart, of 90 and 100 percent.
        yield block("Zoë", datetime.datetime(2026, 12, 12, 18, 11, 20), 150, 9)
        yield block("Zoë", datetime.datetime(2026, 12, 12, 18, 12, 20), 55, 10)
    elif kind in ("class", "class30"):
        # Five learners over six weeks of school days: a lesson at ten where each does two to four
        # rounds, getting better over the weeks; some practise at home in the evening too.
        names = ["Ann", "Bo", "Zoë Łukasiewicz", "李小龙",
                 "Wolfgang Amadeus Mozart-Schmidt von Hoh" + "e"]  # 40 characters
        days = 42
        if kind == "class30":  # a class of 30 over a term of 13 weeks
            names += ["Learner %02d" % n for n in range(25)]
            days = 91
        skill = {name: random.uniform(0.3, 0.6) for name in names}
        rounds = []
        start = datetime.datetime(2026, 11, 2)  # a Monday
        for day in range(days):
            date = start + datetime.timedelta(days=day)
            if date.weekday() >= 5:
                continue
            for name in names:
                if kind == "class30" and name == "Bo" and day > 70:
                    continue  # stopped practising three weeks before the end
                growth = skill[name] + day / days * (1 - skill[name]) * 0.8
                sessions = [date.replace(hour=10, minute=random.randint(0, 5))]
                if random.random() < 0.3:
                    sessions.append(date.replace(hour=19, minute=random.randint(0, 30)))
                for at in sessions:
                    for _ in range(random.randint(2, 4)):
                        seconds = random.randint(60, 400)
                        at += datetime.timedelta(seconds=seconds + random.randint(10, 120))
                        score = max(0, min(10, round(random.gauss(growth * 10, 1.3))))
                        rounds.append((at, name, seconds, score))
        for at, name, seconds, score in sorted(rounds):
            yield block(name, at, seconds, score)
    elif kind == "year":
        # One learner over a school year, practising on most school days, with a summer break.
        at = datetime.datetime(2025, 9, 1, 16, 0)
        while at < datetime.datetime(2026, 8, 31):
            summer = datetime.datetime(2026, 7, 1) <= at < datetime.datetime(2026, 8, 20)
            if at.weekday() < 5 and not summer and random.random() < 0.7:
                skill = 4 + 5 * (at - datetime.datetime(2025, 9, 1)).days / 365
                for n in range(random.randint(1, 3)):
                    score = max(0, min(10, round(random.gauss(skill, 1.5))))
                    yield block("Zoë", at + datetime.timedelta(minutes=5 * n), 200, score)
            at += datetime.timedelta(days=1)
    else:
        # Shaped as the throughput kind, some 480,000 rounds by default: 25 learners taking turns,
        # a round every 17 seconds of a school day from 08:00 to 17:00. Here each learner's scores
        # scatter around a skill that grows at the learner's own rate, as a chart would show of
        # real learners.
        start = [random.uniform(1, 6) for _ in range(25)]
        gain = [random.uniform(0, 10 - s) for s in start]
        at = datetime.datetime(2004, 3, 1, 9, 0, 0)
        for b in range(blocks):
            at += datetime.timedelta(seconds=17)
            if at.hour >= 17:
                at = (at + datetime.timedelta(days=1)).replace(hour=8, minute=0, second=0)
            seconds = 20 + random.randrange(280)
            learner = b % 25
            skill = start[learner] + gain[learner] * b / blocks
            score = max(0, min(10, round(random.gauss(skill, 1.2))))
            yield block(f"Learner {learner}", at, seconds, score)


def files(count, folder):
    """A file of one round for each of `count`, learners of a class of 30 a second apart."""
    for i in range(1, count + 1):
        ended = datetime.datetime(2004, 3, 1, 8, 0, 0) + datetime.timedelta(seconds=i)
        with open(os.path.join(folder, "r%d.txt" % i), "wb") as out:
            out.write(block("Learner %d" % (i % 30), ended, 45, i % 11))


def main(arguments):
    kind, rest = arguments[0], [int(a) if a.isdigit() else a for a in arguments[1:]]
    if kind == "files":
        files(*rest)
        return
    if kind == "names-plain":
        plain = [b"n%07d" % n for n in range(rest[0])]
        random.Random(7).shuffle(plain)  # in no order, as the crafted names are
        rounds = names_rounds(plain)
    elif kind == "names-crafted":
        rounds = names_rounds(crafted_names(rest[0]))
    elif kind == "throughput":
        rounds = throughput(*rest)
    elif kind in ("two-rounds", "class", "class30", "year", "big"):
        rounds = pictures(kind, *rest)
    else:
        sys.exit(__doc__)
    out = sys.stdout.buffer
    chunk = []
    for text in rounds:
        chunk.append(text)
        if len(chunk) == 10000:
            out.write(b"".join(chunk))
            chunk = []
    out.write(b"".join(chunk))


if __name__ == "__main__":
    main(sys.argv[1:])
