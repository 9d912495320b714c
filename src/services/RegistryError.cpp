#include "RegistryError.h"

#include "Prompter.h"

RegistryError::RegistryError(qint32 number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {}

void RegistryError::Report(const RegistryError& error, bool alone) {
    // One box tells of the first failure; the others of the same moment are the same trouble.
    Prompter::MessageLater(error.Description(), Prompter::Icon::Critical,
                           alone ? QString() : QStringLiteral("settings write"));
}
