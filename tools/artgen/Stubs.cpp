#include "tools/artgen/Context.h"
namespace artgen {
void addBackgroundJobs(const Context&, std::vector<Job>&) {}
void addDigitJobs(std::vector<Job>&) {}
void addParticleJobs(std::vector<Job>&) {}
void addSoundJobs(const Context&, std::vector<Job>&) {}
}
