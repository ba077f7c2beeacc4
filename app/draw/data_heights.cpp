#include "app/draw/data_heights.h"

bool DataHeightAt(void* Data, int64_t I, int64_t J, double, double, double& Z, std::string& Message)
{
    const TDataGrid& grid = *static_cast<const TDataGrid*>(Data);
    Z = grid.At(static_cast<std::size_t>(I), static_cast<std::size_t>(J));
    if (IsMissingHeight(Z)) {
        Message = "-";
        return false;
    }
    Message.clear();
    return true;
}

THeightSource DataHeightSource(const TDataGrid& Data)
{
    // The source only reads its context; the walk's sources share one plain signature.
    return {DataHeightAt, const_cast<TDataGrid*>(&Data), true};
}
