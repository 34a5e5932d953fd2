#pragma once

#include "optics/records/Receitas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class QObject;
class TUnidadesReceita;

// A refused value: the message, the field (object name) that takes the focus,
// whether the field is cleared, and whether the message is the "Alerta" box.
struct TFalhaReceita {
    QString Mensagem;
    QString Campo;
    bool Limpa = false;
    bool Alerta = false;
    bool AbreLista = false; // the field's list is opened
};

// What the prescription entry holds on screen, as texts, so that the rules
// run without widgets. The checks may rewrite it (completed dates, measures
// reformatted, zero-filled codes, names found, "Aguardando Receita" cleared).
struct TTelaReceita {
    QString DataPrevistaEntrega;
    bool PrevistaHabilitada = true;
    QString DataReceita;
    bool ReceitaHabilitada = true;
    QString DataProgLaboratorio;
    bool ProgHabilitada = true;
    QString DataSaidaLab;
    QString DataEntregaReceita;
    bool DataEntregaHabilitada = false;
    QString CodStatus;
    QString CodStatusGravado; // status of the prescription of the current grid row
    bool StatusHabilitado = true;
    QString CodMedico;
    QString NomeMedico;
    QString CodCliente;
    QString NomeCliente;
    bool Aguardando = false;
    bool Cancelada = false;
    QString Tratamento;
    QString Cor;
    QString Observacao;
    bool Incluindo = true;
    struct Olho {
        QString Produto; // list entry, empty without product
        bool Equilibrio = false;
        QString Medidas[TItensReceita::NumMedidas];
    } Olhos[TItensReceita::NumOlhos];
    QStringList Entradas; // entries of the product lists
    // Prescription date and programmed laboratory date of every grid row.
    QList<QPair<QDate, QDate>> DatasGrade;
};

// The order a confirmed prescription is kept under.
struct TPedidoDaReceita {
    QString CodPedido;
    QString TipoPedido;
    QString CodEmpresa;
    QString CodVendedor;
    QString NomeVendedor;
    QString CodClientePedido;
    QString NomeClientePedido;
};

// Field rules and the whole validation of one prescription.
// The buttons of an order's prescriptions, each to be enabled or disabled
// (unset: left as it is), for each step of the window. "Restrito" is the
// access level that may not delete.
struct TBotoesReceita {
    enum Botao { Inc, Alt, Exc, IncOft, AltOft, ExcOft, GravarOft, CancelaOftal, ImprimirOft, Ok, Cancelar, Sair, NumBotoes };
    std::array<std::optional<bool>, NumBotoes> Habilitado{};

    TBotoesReceita& Poe(std::initializer_list<Botao> botoes, bool habilitado);
    // The order opened: nothing of a prescription under edit; the order's
    // buttons locked when the order is (only leaving left).
    static TBotoesReceita FAbertura(bool comLinhas, bool restrito, bool travado);
    // A customer's prescriptions consulted: only printing and leaving.
    static TBotoesReceita FConsultaCliente(bool comLinhas);
    // The order's prescriptions opened for edit.
    static TBotoesReceita FAoAlterar(bool comLinhas, bool restrito);
    // All the order's prescriptions deleted: only a new inclusion.
    static TBotoesReceita FAoExcluirTodas();
    // The prescription under edit given up: the order's edit again.
    static TBotoesReceita FAoAbandonar(bool comLinhas, bool restrito);
    // The order's edit given up: back to the order's buttons.
    static TBotoesReceita FAoCancelar(bool incVisivel, bool comLinhas, bool restrito);
    // The prescription's buttons switched between browsing and editing,
    // from whether "include" was enabled.
    static TBotoesReceita FAlterna(bool incOftHabilitado, bool comLinhas);
};

class TRegrasReceita
{
public:
    enum Medida { Esferico = 0, Cilindrico, Eixo, Dp, Ap, Prisma };

    TRegrasReceita(QObject* conexao, const QDate& dataMovimento);

    // Whether a product needs a prescription (the family's flag by default).
    std::function<bool(const QString& codProd)> ExigeReceita;
    // The unit check of one eye (none by default); false after filling the failure.
    std::function<bool(int olho, TFalhaReceita& falha)> ConfereUnidades;

    static QString CampoOlho(int olho, const QString& sufixo); // "LOD_Esferico"
    static QString NomeMedida(int medida);                     // "Esferico"
    static QString TextoOlho(int olho);                        // "olho direito - longe."
    static QString CodProdEntrada(const QString& entrada);     // first six characters
    static QString CodGradeEntrada(const QString& entrada);    // four characters after " -- "

    // Measures: the stored value of a text (99999 when empty) and the text of a value.
    static double FValorMedida(const QString& texto);
    static QString FTextoMedida(int medida, double valor);
    // Only digits, "-" (first) and ",".
    static bool FSomenteNumeros(const QString& texto, const QString& campo, TFalhaReceita& falha);
    // The rule of one measure kind; an accepted text is reformatted.
    static bool FValidaMedida(int medida, QString& texto, const QString& campo, TFalhaReceita& falha);
    // A date field: completed and rewritten "dd/mm/yyyy"; a disabled field passes.
    static bool FValidaData(QString& texto, bool habilitado, const QString& nome, const QString& campo,
                            TFalhaReceita& falha);

    bool FValidaPrevisaoEntrega(TTelaReceita& t, TFalhaReceita& falha) const;
    // The dates against each other and the movement date, once the field's
    // own date is accepted. Not while the prescription is awaited: the
    // prescription date after neither the expected delivery nor the
    // movement, the programmed laboratory date (when it is enabled) within
    // the movement date and the expected delivery.
    bool FDataReceitaNoPrazo(const TTelaReceita& t, TFalhaReceita& falha) const;
    bool FDataProgramadaNoPrazo(const TTelaReceita& t, TFalhaReceita& falha) const;
    // A new prescription is not expected before the movement date.
    bool FPrevisaoDepoisDoMovimento(const TTelaReceita& t, bool inclusao, TFalhaReceita& falha) const;
    // The laboratory's exit is not after the movement date.
    bool FSaidaAteOMovimento(const TTelaReceita& t, TFalhaReceita& falha) const;
    bool FValidaDataSaida(TTelaReceita& t, TFalhaReceita& falha) const;
    bool FValidaDataEntrega(TTelaReceita& t, TFalhaReceita& falha) const;
    bool FStatusInformado(const TTelaReceita& t, TFalhaReceita& falha) const;
    bool FStatusHabilitado(const TTelaReceita& t, TFalhaReceita& falha) const;
    bool FValidaStatusEntregue(TTelaReceita& t, TFalhaReceita& falha) const;
    bool FValidaOlho(const TTelaReceita& t, int olho, TFalhaReceita* falha) const;
    bool FValidaGraus(TTelaReceita& t, TFalhaReceita& falha) const;
    bool FItemDaLista(const TTelaReceita& t, int olho, TFalhaReceita& falha) const;
    // An empty code is refused (the window opens the search before, on Enter).
    bool FValidaMedico(TTelaReceita& t, TFalhaReceita& falha) const;
    bool FValidaCliente(TTelaReceita& t, TFalhaReceita& falha) const;
    bool FOlhosSemGraus(const TTelaReceita& t) const;
    bool FValidaReceita(TTelaReceita& t, TFalhaReceita& falha) const;

    // The exit of a measure, product, balance-lens or date field (object
    // name) left with Enter: accepted or refused (the failure filled), the
    // texts the checks rewrote, to be shown even when a later check refused
    // (field object name and text), and whether the focus goes on to
    // "Gravar" (after the last eye). Any other field has no rule here.
    struct TSaidaCampo {
        bool Tratado = false;
        bool Aceito = true;
        QList<QPair<QString, QString>> Textos;
        bool FocoGravar = false;
    };
    TSaidaCampo FSaidaDoCampo(const QString& campo, TTelaReceita& t, bool inclusao, TFalhaReceita& falha) const;

    // The laboratory's exit and the delivery dates under a status: a date
    // is typed only under its own status ("03" the exit, "04" the delivery),
    // then filled with the movement date when empty and given the focus; the
    // exit date is kept, disabled, under "04", and emptied under any other.
    struct TDataDoStatus {
        bool Habilitada = false;
        bool Limpa = false;
    };
    struct TDatasDoStatus {
        TDataDoStatus Saida;
        TDataDoStatus Entrega;
    };
    static TDatasDoStatus FDatasDoStatus(const QString& codStatus);

    // How an order's prescriptions open: the laboratory date is closed once
    // the order is at status "02" or "03"; the order's buttons are locked
    // then, and also for a sale not being edited whose order is not yet
    // invoiced, which opens as a consultation.
    struct TAberturaPedido {
        bool ProgramacaoFechada = false;
        bool Travado = false;
        bool Consulta = false;
    };
    static TAberturaPedido FAberturaPedido(bool temPedido, const QString& codStatusPedido, bool faturado,
                                           bool vendaEditada);

    // The code of a new prescription: one below the lowest of the list (and below zero).
    static QString FNovoCodigo(const TColReceitas& lista);
    // The prescription as confirmed on screen; a product and grade the order
    // lacks is kept under grade "0000".
    // The prescription's texts as the entry shows them (no names; the
    // expected delivery only when it has one).
    static TTelaReceita FTelaDaReceita(const TReceita& r);
    static void PPreencheReceita(TReceita& r, const TTelaReceita& t, const TPedidoDaReceita& pedido,
                                 const TUnidadesReceita& unidades, const QDate& prevista);

    QDate DataMovimento() const { return m_dataMovimento; }

private:
    QObject* m_conexao;
    QDate m_dataMovimento;
};
