#!/usr/bin/env python3
# The registers of the story, read from the scripts: for each speaker and each family of scenes, how
# many speech pages carry a contraction ("don't", "I'll", "it's"). The bible gives the narrator, the
# father and the six friends full forms only, Nanny Bess contractions, and the girl full forms at 12-13
# and contractions from 14; the pages that break their speaker's register are listed.
#   python3 scripts/story-voice.py [--csv assets/csv] [--list]
# Her age group is the scene's own where its number says it (7KKGV, 761GV) or its family's year.
import argparse, collections, glob, os, plistlib, re

CONTRACTION = re.compile(r"\b(\w+n't|(I|you|we|they|he|she|it|that|there|here|what|who|where|how|let)'(s|ll|re|ve|d|m)"
                         r"|I'm|\w+'ll|\w+'ve|\w+'re)\b", re.IGNORECASE)
FULL_ONLY = {'aside', '1', '4', '5', '6', '7', '8', '9'}
NAMES = {'aside': 'narrator', '1': 'father', '2': 'girl', '3': 'Nanny Bess', '4': 'Aurel', '5': 'Corwin',
         '6': 'Linus', '7': 'Aopei La', '8': 'Matilda', '9': 'Luna'}
# The game year the bible gives each scene of the arcs and the household (the year of its window's
# heart, not its widest reach); her age group follows: years 1-2 -> 12-13, 3-4 -> 14-15, 5-6 -> 16-17.
YEARS = {1: [101, 102, 104, 105, 114, 2001, 1401, 2010, 2002, 1201, 1701, 1801, 1901, 1501, 1301, 1402, 2011, 2094],
         2: [1403, 2006, 2004, 1202, 1601, 1605, 1502, 1302, 1702, 1802, 1902, 1207, 1706, 1711, 5901],
         3: [106, 107, 116, 120, 2003, 2005, 2008, 1404, 1906, 1703, 1602, 1203, 1303, 1503, 1803, 1411, 1707, 1818,
             2091, 2092, 1907, 1815, 108],
         4: [109, 1405, 1807, 1603, 16031, 16032, 1504, 1903, 1704, 1204, 1304, 1408, 1819, 1718],
         5: [110, 117, 1505, 2007, 1205, 1905, 1604, 1305, 1804, 13051, 1507, 2093, 2026],
         6: [111, 112, 1206, 1506, 1306, 1705, 1805, 1904, 1407, 12061, 1606, 1406]}
AGE = {n: (1 if y <= 2 else 2 if y <= 4 else 3) for y, ns in YEARS.items() for n in ns}
AGE[114] = 1  # the first New Year, January 2047
POOL_AGE = {}  # the openings' and closings' age groups, read from their tables


def pool_ages(data):
    """Scene -> age group, from the pools of the openings, closings and the outing ("age G", "age G
    from level L"); a scene in the pools of several age groups plays at any age."""
    ages, anyAge = {}, set()
    for table in ('ActivityScenes.plist', 'ClosingScenes.plist', 'OutingScenes.plist'):
        path = os.path.join(data, table)
        if not os.path.exists(path):
            continue
        with open(path, 'rb') as f:
            for pools in plistlib.load(f).values():
                for name, ids in pools.items():
                    for n in ids:
                        age = int(name.split()[1])
                        if ages.get(int(n), age) != age:
                            anyAge.add(int(n))
                        ages[int(n)] = age
    return {n: age for n, age in ages.items() if n not in anyAge}


def family(n):
    """The scene's family and her age group in it (None when it plays at any age)."""
    if n < 100 or 910 <= n <= 962:
        return 'endings', 3
    if 1200 <= n < 2000 or n in (12061, 13051, 16031, 16032):
        return 'arcs', AGE.get(n)
    if 101 <= n <= 120 or 2000 <= n < 2100 or 20131 <= n <= 20135:
        return 'household', AGE.get(n)
    if 3000 <= n < 4000:
        # A holiday belongs to its game year: 31xx and 32xx to 2046, 33xx and 34xx to 2047, 35xx to 2048 ...
        year = {1: 1, 2: 1, 3: 2, 4: 2}.get(n // 100 % 10, n // 100 % 10 - 2)
        return 'holidays', 1 if year <= 2 else 2 if year <= 4 else 3
    if 4000 <= n < 6000 or 70000 <= n < 76000 or 78000 <= n < 80000 or n == 7001:
        return 'schedule', POOL_AGE.get(n, AGE.get(n))
    if 6000 <= n < 7000 or 76000 <= n < 77000:
        # The first topic's chats: 761GV by age group G, and 6101-6103 among those at 14-15.
        return 'home talk', int(str(n)[3]) if n >= 76000 else 2 if 6101 <= n <= 6103 else AGE.get(n)
    if 77000 <= n < 78000:
        # The New Year of game year Y (77003 to 77006): she is 14 by the third January, 16 by the fifth.
        return 'New Year', 2 if n % 10 <= 4 else 3
    if 61800 <= n < 62000:
        return 'festivals', None
    return 'places', None


def pages(path):
    """Each speech page with its speaker; the narrator's with what it quotes left out (a quotation
    may run on over a page break, and the townsfolk it quotes keep their own register)."""
    with open(path, encoding='utf-8') as f:
        for line in f:
            cols = line.rstrip('\n').split(';')
            if len(cols) > 5 and cols[1] == 'say':
                text = re.sub(r'"[^"]*("|$)', '', cols[5]) if cols[4] == 'aside' else cols[5]
                for page in text.split('|'):
                    yield cols[4], page


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--csv', default='assets/csv')
    parser.add_argument('--list', action='store_true', help='list every page that breaks its register')
    args = parser.parse_args()
    POOL_AGE.update(pool_ages(os.path.join(args.csv, '..', 'data')))
    counts = collections.defaultdict(lambda: [0, 0])  # (speaker, family) -> [pages, with contraction]
    breaks = []
    for path in sorted(glob.glob(os.path.join(args.csv, 'event_*.txt'))):
        n = int(re.search(r'event_(\d+)', path).group(1))
        fam, age = family(n)
        for speaker, page in pages(path):
            hit = bool(CONTRACTION.search(page))
            key = speaker
            if speaker == '2':
                key = '2' if age is None else '2@%d' % age
            c = counts[(key, fam)]
            c[0] += 1
            c[1] += hit
            full = speaker in FULL_ONLY or (speaker == '2' and age == 1)
            if full and hit:
                breaks.append((n, speaker, page))
    families = ['arcs', 'household', 'endings', 'holidays', 'festivals', 'places', 'home talk', 'schedule', 'New Year']
    speakers = sorted({k for k, _ in counts}, key=lambda s: (s != 'aside', s))
    print('| Speaker | ' + ' | '.join(families) + ' | all |')
    print('|---' * (len(families) + 2) + '|')
    for s in speakers:
        name = NAMES.get(s.split('@')[0], s) + (' at %s' % {'1': '12-13', '2': '14-15', '3': '16-17'}[s[2]] if '@' in s else
                                                 ' (age by play)' if s == '2' else '')
        cells, total = [], [0, 0]
        for fam in families:
            p, h = counts.get((s, fam), (0, 0))
            total[0] += p
            total[1] += h
            cells.append('%d%% of %d' % (100 * h // p, p) if p else '-')
        print('| %s | %s | %d%% of %d |' % (name, ' | '.join(cells), 100 * total[1] // max(total[0], 1), total[0]))
    print('\nPages with a contraction where the speaker keeps full forms: %d' % len(breaks))
    if args.list:
        for n, s, page in breaks:
            print('  %d %s: %s' % (n, NAMES.get(s, s), page))


if __name__ == '__main__':
    main()
