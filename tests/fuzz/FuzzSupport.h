// What every fuzz target shares: a work folder on a memory file system, removed at exit; the
// shipped asset folder behind it; silent logs; and a game manager set up once per process, so
// that an input costs only what the code under test does with it.
#pragma once

#include <cstdint>
#include <string>

namespace fuzz {

// A folder of this process under /dev/shm (else the temporary folder), made on first use.
const std::string& workFolder();
// Writes `bytes` to `name` inside the work folder (folders made as needed); the full path.
std::string writeWorkFile(const std::string& name, const std::string& bytes);
// Removes everything inside the work folder, keeping the folder.
void clearWorkFolder();

// The shipped asset folder: HEARTH_FUZZ_ASSETS, else the default build's asset folder.
std::string shippedAssets();

// Once per process: silent logs (HEARTH_FUZZ_LOG=1: every line on standard error), an in-memory store, the director on a 640 x 960 design, the
// work folder searched before the shipped assets, a fixed seed and the game manager with a new game.
void setUpGameOnce();

std::string textOf(const uint8_t* data, size_t size);

}  // namespace fuzz
