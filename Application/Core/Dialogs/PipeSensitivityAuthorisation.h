#pragma once
// What OK of the pipe-sensitivity authorisation dialog does with the typed
// code, and the question every code dialog asks after a wrong code.

#include <QString>

struct CoreServices;
class UserInterface;

namespace PipeSensitivityAuthorisation {

enum class Outcome {
    Lower,    // the lower code: the caller unlocks changes for good
    Higher,   // the higher code: one change
    TryAgain, // a wrong code, and the operator wants to type another
    Closed,   // a wrong code, and the operator gave up
};

Outcome Submit(const CoreServices& services, const QString& typed);

// "Clave Introducida Incorrecta. ¿Quiere intentarlo de nuevo?"; true for Yes.
bool AskToTryAgain(UserInterface& userInterface);

} // namespace PipeSensitivityAuthorisation
