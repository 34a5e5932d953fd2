#pragma once

// "Informa a senha": the release of a rule broken at the sales screen or the
// closing, by the supervisor password (PARACAD.SenhaLib, kept as a salted
// hash) or by a request recorded in LIBERAPEDIDO that the approving program
// outside this system marks "A".

#include "core/ui/LigaMembros.h"
#include "core/ui/FrmBasico.h"

#include "sales/pos/InterfacesPdv.h"
#include "sales/pos/RequisicaoLiberacaoPdv.h"
#include "sales/printing/profitability/Rentabilidade.h"

#include <QDate>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr const char* kClasseInfSenha = "TFInfSenha";

// The release password of a kind ("01" below cost, "09" zero price, "05",
// "10", "11" at the closing): the function set through DefineLiberacaoSenha
// when there is one, this dialog otherwise. True when released.
using TLiberacaoSenha = std::function<bool(const QString& tipoLiberacao)>;
TLiberacaoSenha DefineLiberacaoSenha(TLiberacaoSenha liberacao);
bool FInfSenha(const QString& tipoLiberacao);
// The same, telling in `semAlcada` whether the release came without a
// manager's authority password (always true through the installed release).
bool FInfSenha(const QString& tipoLiberacao, bool* semAlcada);

class TConexao;

// What a release request tells of the sale being keyed. The screen that
// keys the sale installs the source while it is open; without one the
// request carries only its number, user and kind.
using TFonteRequisicaoPdv = std::function<TDadosRequisicaoPdv()>;
// A source installed while this object lives; the newest living one answers.
// Screens end in any order: each removes only its own source, so a request
// never reaches a screen that is gone.
class TFonteRequisicaoInstalada
{
public:
    explicit TFonteRequisicaoInstalada(TFonteRequisicaoPdv fonte);
    ~TFonteRequisicaoInstalada();
    TFonteRequisicaoInstalada(const TFonteRequisicaoInstalada&) = delete;
    TFonteRequisicaoInstalada& operator=(const TFonteRequisicaoInstalada&) = delete;
};
// The request text of the plain layout for request number `numero`.
QString FTextoRequisicaoPdv(TConexao* conexao, int numero, const QString& codSenha);

class TFInfSenha : public TFrmBasico
{
    Q_OBJECT
public:
    explicit TFInfSenha(QWidget* pai = nullptr);

    QString CodSenha;               // the release kind ("01", "05", "10", "11" ...)
    bool Liberada = false;          // a release was given
    bool LiberadoSemAlcada = true;  // false when the release came through an authority password

    QLineEdit* Senha;
    QLabel* LbSenha;
    QPushButton *BtOk, *BtLiberacao, *BtSair, *BtSenhaAlcada;

    // Opens the dialog for a release kind (with or without "Senha Alçada");
    // answers whether the release was given.
    static bool FPedeSenha(const QString& tipo, bool alcada = false, bool* semAlcada = nullptr);
    // Kinds whose dialog shows "Senha Alçada".
    static bool FTipoComAlcada(const QString& tipo);

protected:
    bool TrataTecla(QKeyEvent* evento) override;

private:
    void BtOkClick();
    void BtLiberacaoClick();
    void PValidaSenha();
    bool ChecaLibRemota();
    QString FMontaDadosRequis() const;

    int m_numRequisicao = -1;
    bool m_requisicaoFeita = false;
    bool m_checagemRemota = false;

private:
    static const TCliqueMembro<TFInfSenha> kCliques[];
};
