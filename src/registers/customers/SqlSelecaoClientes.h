#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The criteria of the customer selection, as the screen holds them.
struct TCriteriosSelecao {
    enum TOrdem { Numerica, Alfabetica, Endereco, NomeFantasia, Cidades };
    enum TOrdemRel { CampoSelecionado, Aniversario, Cep };
    enum TBloqueio { Bloqueados, NaoBloqueados, BloqueioAmbos };
    enum TAtividade { Ativos, Inativos, AtividadeAmbos };
    enum TContrato { Com, Sem, ContratoAmbos };

    TOrdem Ordem = Numerica;
    TOrdemRel OrdemRel = CampoSelecionado;
    // Range: codes in Numérica order, else the names (texts of the order's column).
    QString ClienteInic, ClienteFim, NomeInicial, NomeFinal;
    // Birthday bounds "dd/mm" (both or neither).
    QString MesIni, MesFim;
    QStringList Grupos;
    bool TodosGrupos = false;
    QStringList MultiStatus;
    QString TipoPessoa, CodPraca, Estado, CodCidade, CodClasCli, CodSegmento, CodVendedor, Bairro, CodTranspt;
    QString CodResponsavel;
    bool ResponsavelVisivel = false;
    QString CodEmpresa, CodRota, FormaPgto, PrazoPgto;
    // Open receivables due between the dates.
    bool Periodo = false;
    QDate DataIni, DataFim;
    TBloqueio Bloqueio = NaoBloqueados;
    TAtividade Atividade = Ativos;
    bool ContratoVisivel = false;
    TContrato Contrato = ContratoAmbos;
    // Each customer's last sale as the column ULTIMAVENDA, over the
    // operations that count in the sales map (FOperacoesMapaVenda).
    bool UltimaVenda = false;
    QStringList OperacoesVenda;
};

// The selection statement and its values, each bound by name.
struct TSqlSelecao {
    QString Sql;
    QList<QPair<QString, QVariant>> Parametros;
};

// Builds the customer selection's statement: the base SELECT (every CLIENTE
// column with the birthday's day and month, the city, segment, status and
// operator names, and the last sale when asked), one AND condition per
// criterion given, one ORDER BY. Every value is a parameter. Birthdays
// compare month * 100 + day, so a range over the turn of the year (20/12 to
// 10/01) takes both ends; name ranges take every text that begins with the
// larger bound.
class TSqlSelecaoClientes
{
public:
    static TSqlSelecao Monta(const TCriteriosSelecao& c);
    // "dd/mm" as month * 100 + day; -1 when it is not a day of a leap year.
    static int FMesDia(const QString& ddmm);
};
