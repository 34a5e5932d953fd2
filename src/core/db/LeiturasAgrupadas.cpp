#include "core/db/LeiturasAgrupadas.h"

#include "core/db/Conexao.h"
#include "core/db/DriverFirebird.h"

namespace {

// The connection's driver, when it is ours (another driver just runs each
// read as before).
TDriverFirebird* Driver(TConexao* conexao)
{
    return conexao ? dynamic_cast<TDriverFirebird*>(conexao->Db().driver()) : nullptr;
}

} // namespace

TLeiturasAgrupadas::TLeiturasAgrupadas(TConexao* conexao) : m_conexao(conexao)
{
    if (TDriverFirebird* d = Driver(m_conexao))
        d->AgrupaLeituras();
}

TLeiturasAgrupadas::~TLeiturasAgrupadas()
{
    if (TDriverFirebird* d = Driver(m_conexao))
        d->DesagrupaLeituras();
}
