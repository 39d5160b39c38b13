#!/usr/bin/env python3
# Whole games of the automatic player, read for the story: in how many games each arc's first and
# last scenes played, the great grey wolf, and each remembered answer with the scene that recalls it.
#   python3 scripts/story-arcs.py [--hearth build/hearth] [--out DIR] [--jobs 6] [--choices first|last|random] SEED...
# With --choices the events are answered that way instead of by each strategy's own answers, so that
# every remembered answer is given in some games and the scene that recalls it can be counted.
# Plays the nine strategies over the seeds (default 1 to 5), each game in a data folder of its own.
import argparse, json, os, re, tempfile

from whole_games import STRATEGIES, play_all

# Arc: its first scene, and the scenes any one of which ends it.
ARCS = [('household', 1401, [1407]), ('Prince Aurel', 1201, [1206, 12061]), ('Sir Corwin', 1501, [1506]),
        ('Linus', 1301, [1306]), ('Aopei La', 1701, [1705]), ('Matilda', 1801, [1805]), ('Luna', 1901, [1904]),
        ('the forest', 1601, [1604]), ('Mother Hollin', 2013, [2017])]
# An answer's branch, and the later scene that asks for it.
REMEMBERED = [(20012, 2094), (20051, 2092), (20061, 2091), (20072, 2093), (14042, 1408), (12022, 1207),
              (12041, 1205), (12051, 1206), (12052, 12061), (13043, 13051), (15041, 1507), (16041, 1606),
              (17022, 1706), (17031, 1707), (18031, 1819), (19062, 1907)]


def read(strategy, seed, run):
    """One finished game: the scenes it played and its ending."""
    seen, ending = set(), ''
    for line in run.stdout.splitlines():
        m = re.search(r'\| events ([0-9,]+)', line)
        if m:
            seen.update(int(x) for x in m.group(1).split(','))
        m = re.match(r'autoplay: ending (\d+)', line)
        if m:
            ending = m.group(1)
    return {'strategy': strategy, 'seed': seed, 'seen': sorted(seen), 'ending': ending, 'status': run.returncode}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--hearth', default='build/hearth')
    parser.add_argument('--out', default=None)
    parser.add_argument('--jobs', type=int, default=6)
    parser.add_argument('--choices', choices=['first', 'last', 'random'], default=None)
    parser.add_argument('seeds', nargs='*', type=int)
    args = parser.parse_args()
    seeds = args.seeds or [1, 2, 3, 4, 5]
    out = args.out or tempfile.mkdtemp(prefix='story-arcs-')
    games = play_all(args.hearth, out, seeds, args.jobs, read, ['--choices', args.choices] if args.choices else [])
    total = len(games)
    failed = sum(g['status'] != 0 for g in games)

    def share(count):
        return '%d/%d (%d%%)' % (count, total, 100 * count // total)

    print('%d games (%d strategies, seeds %s, answers %s); runs that failed: %d'
          % (total, len(STRATEGIES), seeds, args.choices or "the strategies' own", failed))
    print('\n| Arc | first scene | last scene |\n|---|---|---|')
    for name, first, last in ARCS:
        met = sum(first in g['seen'] for g in games)
        ended = sum(any(e in g['seen'] for e in last) for g in games)
        print('| %s (%d .. %s) | %s | %s |' % (name, first, ' or '.join(map(str, last)), share(met), share(ended)))
    print('| the great grey wolf (1603) | %s | |' % share(sum(1603 in g['seen'] for g in games)))
    print('\n| Answer (branch) | games that gave it | later scene | games it played in |\n|---|---|---|---|')
    for answer, later in REMEMBERED:
        print('| %d | %d | %d | %d |' % (answer, sum(answer in g['seen'] for g in games), later,
                                        sum(later in g['seen'] for g in games)))
    print('\nEndings by strategy:')
    for s in STRATEGIES:
        print('  %s: %s' % (s, ' '.join(g['ending'] or '-' for g in games if g['strategy'] == s)))
    with open(os.path.join(out, 'games.json'), 'w') as f:
        json.dump(games, f)
    print('\nGames kept in %s' % out)


if __name__ == '__main__':
    main()
