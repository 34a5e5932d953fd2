#pragma once

// What the pump and nozzle register ("Cadastro de Bombas / Bicos") reads and
// writes: the branch's tanks, the pump data and seals, the nozzle rows and
// the checks of the codes typed. A save and a deletion each run in one
// transaction. The screen only shows what comes back.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class TConexao;
class TQueryBdeDbExpress;

// A pump's own data (BOMBAS_C) and its seals (date, number), by date.
struct TBombaCadastro {
    QString NumSerie, Fabricante, Modelo;
    int TipoMedicao = 0; // 1 digital
    QVector<QPair<QDate, QString>> Lacres;
};

// The pump data the register requires, in the order it asks for them:
// the serial number, the maker, the model and the kind of measuring.
enum TDadoBomba { DadoNumSerie, DadoFabricante, DadoModelo, DadoMedicao };
// Those left blank (`medicao`: a kind of measuring was chosen), in order.
QList<TDadoBomba> FDadosBombaFaltando(const TBombaCadastro& bomba, bool medicao);
// The warning that lists them.
QString FAvisoDadosBombaFaltando(const QList<TDadoBomba>& faltam);
// The seals of the grid's rows (date, number); rows without a number are skipped.
QVector<QPair<QDate, QString>> FLacresDaGrade(const QList<QStringList>& linhas);

// A nozzle as the register saves it.
struct TGravacaoBico {
    QString Empresa, CodBomba, Chave, Tanque, Descricao;
    bool Inclusao = true;
    TBombaCadastro Bomba; // seals with an empty number are skipped
    bool Inativo = false;
    QString PrecoDiferenciado, CodConcentrador;
    double PrecoPista = 0, PrecoVenda = 0, ViradaBomba = 0, EncerranteIni = 0;
};

// A nozzle as its register shows it; JaEncerrou: it has closings, even
// ones that sold nothing.
struct TBicoCadastro {
    QString Descricao, CodTanque, CodConcentrador, ProdOrig, PrecoDif;
    bool Inativo = false, JaEncerrou = false;
    double PrecoVenda = 0, ViradaBomba = 0, EncerranteIni = 0, PrecoPista = 0;
};

class TConsultasBombas
{
public:
    explicit TConsultasBombas(TConexao* conexao) : m_con(conexao) {}

    // The branch's tanks (code, description trimmed), by description.
    QList<QPair<QString, QString>> FTanques(const QString& empresa) const;
    TBombaCadastro FBomba(const QString& empresa, const QString& codBomba) const;
    // The pump that already has the nozzle number; empty when none.
    QString FBombaDoBico(const QString& numero) const;
    // Key (pump/nozzle) of the branch's nozzle with that number; empty when none.
    QString FLocalizaBico(const QString& empresa, const QString& numero) const;
    // The nozzle row, opened (empty when not registered).
    std::unique_ptr<TQueryBdeDbExpress> FAbreBico(const QString& empresa, const QString& chave) const;
    // The nozzle has closings.
    bool FBicoEncerrado(const QString& empresa, const QString& chave) const;
    // The nozzle of the key; false when it is not registered.
    bool FLeBico(const QString& empresa, const QString& chave, TBicoCadastro& bico) const;
    // The tank's registered nozzles differ from its nozzle count.
    bool FTanqueComBicosLivres(const QString& empresa, const QString& codTanque) const;
    bool FTanqueCadastrado(const QString& empresa, const QString& codTanque) const;
    QString FDescricaoTanque(const QString& empresa, const QString& codTanque) const;
    // The tank's fuel (CODPROD) as stored.
    QString FProdutoTanque(const QString& empresa, const QString& codTanque) const;
    // Another nozzle uses the concentrator code.
    bool FConcentradorEmUso(const QString& codigo, const QString& empresa, const QString& codBico) const;
    // Sales of the tank's fuel or closings of the nozzle exist.
    bool FBicoComMovimento(const QString& empresa, const QString& codTanque, const QString& chave) const;
    // The nozzles of every branch, by description or by code.
    std::unique_ptr<TQueryBdeDbExpress> FAbreListagem(bool alfabetica) const;
    // The lines of "Relatorio de Bombas" from the listing opened by
    // FAbreListagem, column by column: one line per nozzle.
    using TColunaListagem = std::function<void(const QString& texto, int coluna, bool fimLinha)>;
    static void EscreveListagem(TQueryBdeDbExpress& q, const TColunaListagem& coluna);
    // The branch's nozzles for the search: tank, nozzle, description.
    QVector<QStringList> FPesquisa(const QString& empresa) const;

    // Saves the pump data, its seals and the nozzle (raises with the seal's
    // number when one cannot be written).
    void Grava(const TGravacaoBico& g) const;
    // Deletes the nozzle, and the pump data and seals with its last nozzle.
    void Exclui(const QString& empresa, const QString& codTanque, const QString& codBomba, const QString& chave) const;

private:
    TConexao* m_con;
};
