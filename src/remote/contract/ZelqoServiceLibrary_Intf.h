// The service contract "ZelqoServiceLibrary": every struct, array and enumeration the client
// and the service exchange, and the service's exception. Include this header to use the
// whole contract; ContractRegistration.h registers it with the remoting layer.
#pragma once

#include "remote/contract/AdministrationStructs.h"
#include "remote/contract/Enumerations.h"
#include "remote/contract/Int64Array.h"
#include "remote/contract/MasterDataStructs.h"
#include "remote/contract/OnlineStructs.h"
#include "remote/contract/ProjectStructs.h"
#include "remote/contract/StructArrays.h"
#include "remote/contract/UpdateableObject.h"
#include "remote/contract/ValueStructs.h"
#include "remote/contract/ZelqoServiceException.h"
