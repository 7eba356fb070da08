/*
 * Describes the exception being handled by rethrowing it and catching it again by type.
 */
#include "tween/node/ExceptionText.h"

#include <exception>

#include "engine/lang/Exceptions.h"

namespace skarvel {

std::string CurrentExceptionText() {
    try {
        // With no exception in flight, a bare throw ends the program through std::terminate.
        throw;
    } catch (const engine::Exception& exception) {
        return std::string(exception.TypeName()) + ": " + exception.what();
    } catch (const std::exception& exception) {
        return std::string("System.Exception: ") + exception.what();
    } catch (...) {
        return "System.Exception: unknown exception";
    }
}

} // namespace skarvel
