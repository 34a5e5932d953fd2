#pragma once

// The salesperson register's check of the CNPJ/CPF apart from the screen.

#include <QList>
#include <QString>
#include <functional>

struct TConferenciaDocumentoVendedor {
    enum TFim {
        Aceita,
        Branco, // nothing typed: refused as a blank field
        Recusa  // the focus goes back to the document
    };
    TFim Fim = Aceita;
    QString Mensagem;      // shown when not empty
    QString Titulo;        // of the warning; empty: the plain one
    QString TipoPessoa;    // "F"/"J" the digits fix; empty: left as typed
    bool SoDigitos = false; // the field shows the digits only
};

// digitos: the document's digits; tipo: the person type typed; gravado:
// the document as stored (a changed one is checked again); bloqueio:
// PARAFAT.BLOQUEIACPFCGC ("1" only warns of a repeated one); cadastrado
// answers whether another salesperson has the document.
TConferenciaDocumentoVendedor FConfereDocumentoVendedor(const QString& digitos, const QString& tipo, bool inclusao,
                                                        const QString& gravado, const QString& bloqueio,
                                                        const std::function<bool(const QString&)>& cadastrado);

// How a salesperson's row is shown and stored apart from the screen:
// the lunch hours stored "hhmmss" and shown "hh:mm:ss"; the kind ("V"
// for one the register does not have); the person type the stored
// document's length tells ("F" 11 digits, "J" 14, else none).
QString FHoraVendedorMostrada(const QString& gravada);
QString FHoraVendedorGravada(const QString& digitada);
QString FTipoVendedorMostrado(const QString& gravado);
QString FTipoPessoaDoDocumento(const QString& documento);

// One text of the salesperson listing: its column and whether it ends the line.
struct TTextoListaVendedor {
    QString Texto;
    int Coluna = 0;
    bool FimLinha = false;
};
// The lines of a salesperson in the listing (the last one blank): campo
// answers the row's columns by name; cidade and rota are the names of its
// city and route ("-" printed when empty).
QList<TTextoListaVendedor> FLinhasListaVendedor(const std::function<QString(const char*)>& campo, const QString& cidade,
                                                const QString& rota);

// Whether the company signed on is the installation whose salespeople always
// show the supplier: Dudorer.ini, Vendedores/EmpresaComFornecedor (none by
// default), compared ignoring case.
bool FInstalacaoComFornecedor(const QString& nomeEmpresa);

// What choosing a kind of salesperson does: the password is kept (and
// typed) only for "V" and "C", and a collaborator types it at once; a
// network member ("R") has no commission of its own and keeps its
// supplier, which any other kind loses.
struct TEfeitoTipoVendedor {
    bool rede = false, limpaSenha = false, senhaAberta = false, focaSenha = false;
};
TEfeitoTipoVendedor FEfeitoTipoVendedor(const QString& tipo);

// The salesperson's state registration, checked in this order: "ISENT"
// anywhere and a natural person pass; an empty state asks for the state; a
// blank registration is refused when bloqueia, else only told; a state
// outside the federation's 27 empties registration, state and city and asks
// for the state again; a registration the state's rule refuses is told, and
// refused (emptied) when bloqueia.
struct TConferenciaInscricaoVendedor {
    enum TFim { Aceita, Avisa, Recusa, PedeEstado, EstadoInvalido };
    TFim Fim = Aceita;
    QString Mensagem;
    bool Limpa = false;
};
TConferenciaInscricaoVendedor FConfereInscricaoVendedor(const QString& inscricao, const QString& tipoPessoa,
                                                        const QString& uf, bool bloqueia);
