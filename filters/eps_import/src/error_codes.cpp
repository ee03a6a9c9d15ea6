#include "kvr/eps_import/error_codes.h"

namespace kvr::ps {

FilterStatus MapInterpreterStatus(PsStatus status) {
    switch (status) {
        case PS_ERR_EXECSTACK_OVERFLOW: return STATUS_PS_ERROR_1004;
        case 1007:
        case 1008:
        case 1010:
        case 1011:
        case 1017:
        case 1020:
        case 1021:
        case 1022:
        case 1023:
        case SIGNAL_EXIT:  // an exit outside any loop
            return STATUS_PS_ERROR;
        default: return status >= 1001 && status <= 1025 ? STATUS_BAD_RECORD : status;
    }
}

}  // namespace kvr::ps
