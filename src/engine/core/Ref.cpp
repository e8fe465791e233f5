/*
 * Throws the DeadHandleError for a Ref without a live target, naming its type.
 */
#include "engine/core/Ref.h"

#include "engine/core/Component.h"

namespace engine {

void ThrowDeadHandle(const char* typeName) {
    throw DeadHandleError("used a handle to a destroyed or missing " + detail::Demangle(typeName));
}

}  // namespace engine
