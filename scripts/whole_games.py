"""Whole games of the automatic player, for the scripts that read the story from them
(story-arcs.py, scene-repeats.py): the nine strategies over the seeds, each game headless in a data
folder of its own under OUT, several at once."""
import concurrent.futures, os, subprocess

STRATEGIES = ['balanced', 'scholar', 'warrior', 'mage', 'dancer', 'artist', 'worker', 'idle', 'random']


def play_all(hearth, out, seeds, jobs, read, options=()):
    """Every strategy with every seed, given `options` on top; read(strategy, seed, run) turns a
    finished game (its subprocess result, output as text) into what is kept. The kept games come back
    strategy by strategy, in seed order."""
    def play(job):
        strategy, seed = job
        folder = os.path.join(out, '%s-%d' % (strategy, seed))
        os.makedirs(folder, exist_ok=True)
        command = [hearth, '--headless', '--autoplay', strategy, '--seed', str(seed), '--data-dir', folder]
        return read(strategy, seed, subprocess.run(command + list(options), capture_output=True, text=True))

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return list(pool.map(play, [(s, n) for s in STRATEGIES for n in seeds]))
