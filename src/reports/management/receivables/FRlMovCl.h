#pragma once

#include "core/ui/RelatorioPosto.h"

#include <QDate>
#include <QStringList>
#include <functional>

class QCheckBox;
class TEditData;

// One receivable movement of the statement, its amounts already in the
// chosen currency.
struct TMovExtrato {
    QString CodEmpresa, TipoDocto, CodDocto, CodCliente, Nome, TipoMov, DescForma, CodBanco, CodCart, SegNum;
    QDate Movimento, Vencimento;
    double ValorMov = 0, JurosMulta = 0, Desconto = 0;
};

struct TCreditoExtrato {
    QString CodEmpresa, DocumentoBaixa, TipoRegistro;
    QDate Data;
    double Valor = 0;
};

// The lines of the customer statement (160 columns): the customer's
// heading, one line per movement with the running balance, the credits
// block and the customer's totals.
class TLinhasExtrato
{
public:
    explicit TLinhasExtrato(bool segundoNumero) : m_segNum(segundoNumero) {}
    QString Titulos() const;
    QStringList Movimento(const TMovExtrato& m, bool primeiroDoCliente);
    QStringList Fechamento(const QList<TCreditoExtrato>& creditos, double creditosBaixa98);
    double Debito() const { return m_debito; }
    double Credito() const { return m_credito; }
    double Saldo() const { return m_saldo; }

private:
    bool m_segNum;
    double m_saldo = 0, m_debito = 0, m_credito = 0;
};

// "Relatório de Movimentação Por Cliente".
class TFRlMovCl : public TFrmRelatorioPosto
{
    Q_OBJECT
public:
    explicit TFRlMovCl(QWidget* pai = nullptr);

    QLineEdit *CodEmpresa1 = nullptr, *CodEmpresa2 = nullptr, *CodCliente1 = nullptr, *CodCliente2 = nullptr,
              *MostraCliente1 = nullptr, *MostraCliente2 = nullptr, *CodMoeda = nullptr, *TipoDocto = nullptr,
              *CodDocto = nullptr;
    TEditData *EdDataIni = nullptr, *EdDataFim = nullptr;
    QCheckBox* UmPorPagina = nullptr;

    bool CodEmpresaExit2(QLineEdit* edit);
    // comPesquisa: an empty code left with Enter opens the customer search.
    bool CodClienteExit2(QLineEdit* edit, QLineEdit* nome, bool comPesquisa = false);
    bool DataIniExit2();
    bool DataFimExit2();
    bool CodMoedaExit2();
    bool TipoDoctoExit2();

    void PLimpaCampos() override;
    bool ValidaFiltrosProprios() override;
    void PImprime() override;

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    bool m_umaFilial = false;
};
