#pragma once

class TQuery;

// The NFS-e activity and service list, by activity description.
class TConsultasAtividadeNFSe
{
public:
    static void AbreLista(TQuery& q);
};
