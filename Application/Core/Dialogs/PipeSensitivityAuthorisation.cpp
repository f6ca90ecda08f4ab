/*
 * Rates a code typed into the pipe-sensitivity dialog with the access-code checker. A lower or
 * higher code maps straight to its outcome. Only a code with no level asks the try-again question,
 * and the answer picks TryAgain or Closed.
 */
#include "Core/Dialogs/PipeSensitivityAuthorisation.h"

#include "Core/Shell/AccessCodeChecker.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/TimedWarning.h"

namespace PipeSensitivityAuthorisation {

Outcome Submit(const CoreServices& services, const QString& typed)
{
    switch (AccessCodeChecker(services.settings).Check(typed)) {
    case AccessCodeChecker::Level::Lower:
        return Outcome::Lower;
    case AccessCodeChecker::Level::Higher:
        return Outcome::Higher;
    case AccessCodeChecker::Level::None:
        break;
    }
    // This line is reached only for Level::None.
    return AskToTryAgain(services.userInterface) ? Outcome::TryAgain : Outcome::Closed;
}

bool AskToTryAgain(UserInterface& userInterface)
{
    return userInterface.Ask(StringTable::Text(IDS_WRONG_CODE_TRY_AGAIN), UserInterface::Icon::Question)
        == UserInterface::Answer::Yes;
}

} // namespace PipeSensitivityAuthorisation
