#include "app/run.hpp"

// Arguments are ignored; the candidate score is held at zero, which never
// enters the table.
int main()
{
    return run(0);
}
