/*
 * Defines addSoundJobs with an empty body, so no sounds are queued.
 */
#include "tools/artgen/Context.h"
namespace artgen {
void addSoundJobs(const Context&, std::vector<Job>&) {}
}
