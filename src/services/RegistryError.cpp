#include "RegistryError.h"

RegistryError::RegistryError(qint32 number, QString source, QString description)
    : number_(number), source_(std::move(source)), description_(std::move(description)),
      what_(description_.toUtf8()) {}
