/*
 * Ends the host process through the C library's orderly exit.
 */
#include "platform/process.hpp"

#include <cstdlib>

namespace platform {

void exit_process(int status)
{
    // Unlike _exit, this flushes stdout, which may still hold the listing.
    std::exit(status);
}

}  // namespace platform
