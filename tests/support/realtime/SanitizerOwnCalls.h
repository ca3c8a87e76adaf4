#pragma once
// A span of the sanitizer runtime's own work on the calling thread, which a running
// ThreadProbe leaves out of its counts. UndefinedBehaviorSanitizer's type check of a
// polymorphic object reads the object's type table the first time it meets a type, and
// first finds out whether that memory is readable by writing it into a pipe: a write system
// call that is the runtime's, made wherever the program happens to use the type first (an
// audio thread among them). SanitizerOwnCalls.cpp wraps the check in such a span.
//
// Threads: a span begins and ends on one thread; spans do not nest.

namespace SanitizerOwnCalls {

void Enter();
void Leave();

} // namespace SanitizerOwnCalls
