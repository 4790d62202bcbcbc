// The POSIX thread functions that the C++ run-time and ICU call, made of the system's own primitives.
//
// The toolchain's thread library keeps handles, memory and a thread-local slot until the process ends, so a
// host would lose them with every load of the DLL. These leave nothing behind. They serve std::mutex,
// std::call_once, untimed waits, static locals and thread_local data without a destructor. A recursive mutex
// does not recurse here: use SCriticalSection.
#pragma once

// False when the process had no slot to spare. The run-time would then abort at the first exception.
bool HasThreadStorage();
