#include "RegistryError.h"

#include "Prompter.h"

RegistryError::RegistryError(qint32 number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)) {}

void RegistryError::Report(const RegistryError& error) {
    Prompter::MessageLater(error.Description(), Prompter::Icon::Critical);
}
