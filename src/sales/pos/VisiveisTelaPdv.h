#pragma once

// Which parts of the sales screen the branch's parameters show, decided
// once when the screen opens.

class TConexao;
class TParametrosPdv;

struct TVisiveisTelaPdv {
    bool Reserva = false;        // PARAFAT.UsaReserva present and not "N"
    bool ListaVendas = false;    // sale lists registered
    bool TipoVenda = false;      // PARAFAT.InfTVenda, with sale types registered
    bool Operacao = false;       // PARATLM.SelecionaCodOperPdv
    bool Entrega = false;        // delivery control in use and asked in the PDV
    bool Profissional = false;   // PARAPDV.MostraProfissional
    bool Cliente2 = false;       // PARAFAT.UsaCliente2
    bool PrecoPadrao = false;    // PARAFAT.PedirTipoPrecoPdv
    bool Transportadora = false; // PARAFAT.UsaTranspt
    bool Vendedor2 = false;      // PARATLM.UsaVendedor2
    bool Comissao = false;       // PARAFAT.ComissaoVisivel "1"
    bool Comissao2 = false;      // the same, with the second salesman
    bool FaturaNoF11 = false;    // F10, the exchange and the delivery date shown
    bool Receitas = false;       // optical prescriptions kept with the sale
    bool Observacao = false;     // PARATLM.InfObsTelaPrin
    bool Gaveta = false;         // PARAFAT.GavetaBematech present
};

TVisiveisTelaPdv FVisiveisTelaPdv(TConexao* conexao, const TParametrosPdv& par);
