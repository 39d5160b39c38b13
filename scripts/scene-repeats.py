#!/usr/bin/env python3
# How often a player sees the same scene in one game: whole games of the automatic player with the
# game's debug lines on, counting every script that starts ("event N plays"). Prints, over the nine
# strategies and the seeds, the most repeated scenes of each strategy, every scene seen more than
# --bound times in a game, and how many different chats the first talk topic played.
#   python3 scripts/scene-repeats.py [--hearth build/hearth] [--out DIR] [--jobs 4] [--bound 12] SEED...
# Each game runs in a data folder of its own under DIR; its counts are kept in DIR/repeats.json.
import argparse, collections, json, os, re, tempfile
import plistlib

from whole_games import STRATEGIES, play_all


def kinds(data):
    """Scene number -> what plays it: an item's opening, the scene that closes its period, a chat."""
    kind = {}

    def numbers(node):
        if isinstance(node, dict):
            for v in node.values():
                yield from numbers(v)
        elif isinstance(node, list):
            for v in node:
                yield from numbers(v)
        elif str(node).isdigit():
            yield int(node)

    for table, name in [('ActivityScenes', 'opening'), ('FirstEvent', 'opening'), ('DailyEvent', 'opening'),
                        ('EndEvent', 'closing'), ('ClosingScenes', 'closing'), ('runkup10', 'closing'),
                        ('runkup30', 'closing')]:
        path = os.path.join(data, table + '.plist')
        if os.path.exists(path):
            with open(path, 'rb') as f:
                for n in numbers(plistlib.load(f)):
                    kind.setdefault(n, name)
    return kind


def read(strategy, seed, run):
    """One finished game: how often each script started, and the first talk topic's chats."""
    plays, talks = collections.Counter(), collections.Counter()
    for line in (run.stdout + run.stderr).splitlines():
        m = re.search(r'\bevent (\d+) plays\b', line)
        if m:
            plays[int(m.group(1))] += 1
        m = re.search(r'scene: talk event (\d+)', line)
        if m and (76100 <= int(m.group(1)) < 76200 or 6101 <= int(m.group(1)) <= 6105):
            talks[int(m.group(1))] += 1  # the first topic's chats
    return {'strategy': strategy, 'seed': seed, 'status': run.returncode, 'plays': dict(plays), 'talks': dict(talks)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--hearth', default='build/hearth')
    parser.add_argument('--out', default=None)
    parser.add_argument('--jobs', type=int, default=4)
    parser.add_argument('--bound', type=int, default=12)
    parser.add_argument('--data', default='assets/data', help='the property lists that name openings and closings')
    parser.add_argument('seeds', nargs='*', type=int)
    args = parser.parse_args()
    seeds = args.seeds or [1, 2, 3]
    out = args.out or tempfile.mkdtemp(prefix='scene-repeats-')
    games = play_all(args.hearth, out, seeds, args.jobs, read, ['--verbose'])
    failed = sum(g['status'] != 0 for g in games)
    print('%d games (%d strategies, seeds %s); runs that failed: %d; a game with no "plays" line: %d'
          % (len(games), len(STRATEGIES), seeds, failed, sum(not g['plays'] for g in games)))
    print('\n| Strategy | scripts played a game | most seen scene (times, at most) | scenes over %d |' % args.bound)
    print('|---|---|---|---|')
    over = collections.defaultdict(list)  # scene -> [(strategy-seed, times)]
    worst = 0
    for s in STRATEGIES:
        mine = [g for g in games if g['strategy'] == s]
        top = max(((n, c) for g in mine for n, c in g['plays'].items()), key=lambda x: x[1], default=(0, 0))
        worst = max(worst, top[1])
        count = 0
        for g in mine:
            for n, c in g['plays'].items():
                if c > args.bound:
                    over[int(n)].append(('%s-%d' % (s, g['seed']), c))
                    count += 1
        print('| %s | %d | %d (%d) | %d |' % (s, sum(sum(g['plays'].values()) for g in mine) // max(len(mine), 1),
                                            top[0], top[1], count))
    print('\nMost times one scene was seen in one game: %d' % worst)
    print('Scenes seen more than %d times in a game: %d' % (args.bound, len(over)))
    kind = kinds(args.data)
    by_kind = collections.Counter(kind.get(n, 'other') for n in over)
    print('  by what plays them: %s' % (', '.join('%s %d' % k for k in sorted(by_kind.items())) or 'none'))
    for n in sorted(over, key=lambda n: -max(c for _, c in over[n])):
        games_over = over[n]
        print('  %d (%s): in %d games, at most %d (%s)' % (n, kind.get(n, 'other'), len(games_over),
                                                           max(c for _, c in games_over),
                                                           ', '.join('%s %d' % x for x in games_over[:4])))
    chats = [len(g['talks']) for g in games if g['talks']]
    most = max((c for g in games for c in g['talks'].values()), default=0)
    print('\nFirst talk topic: different chats a game %d to %d; one chat at most %d times in a game'
          % (min(chats, default=0), max(chats, default=0), most))
    with open(os.path.join(out, 'repeats.json'), 'w') as f:
        json.dump(games, f)
    print('Games kept in %s' % out)


if __name__ == '__main__':
    main()
