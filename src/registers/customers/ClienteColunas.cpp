// The CLIENTE columns the customer register keeps in a control as they are:
// declared once, shown from the stored row and read back for the save.
#include "registers/customers/Cliente.h"

#include "core/ui/Componentes.h"
#include "core/ui/DefCampos.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>

namespace colunascli {

using F = TFCadClie;

// A column and its control: a text edit (as typed, or without the mask's
// "-", "." and "/"), a code of a code/description pair (empty: NULL), a city
// (its list loaded for the state column), a date, a check box, a value.
struct TColuna {
    // The mode decides which of the member pointers below is set and read. Texto and SemMascara
    // use edit, Codigo and Cidade use par, Data uses data, Caixa uses caixa, and Valor and Inteiro
    // use numero. The builders set only the pointer that matches the mode and leave the others
    // nullptr, so the mode and the pointer must always agree.
    enum TModo { Texto, SemMascara, Codigo, Cidade, Data, Caixa, Valor, Inteiro };
    const char* coluna;
    TModo modo;
    QLineEdit* F::*edit = nullptr;
    TCodigoDescricao* F::*par = nullptr;
    TEditData* F::*data = nullptr;
    TEditNumerico* F::*numero = nullptr;
    QCheckBox* F::*caixa = nullptr;
    // Only Caixa columns read this. Marcada turns the stored text into the tick when the row is
    // shown, and Texto turns the tick back into stored text when the row is saved.
    TDefCaixa defCaixa = TDefCaixa(QString(), QString());
    const char* estado = nullptr; // the state column of a city
    bool cartao = false;          // written only where CLIENTE has the card columns
};

// The mode defaults to Texto. SemMascara reuses this builder with its own mode, so the two differ
// only in how LeColunas reads the text back.
TColuna Texto(const char* c, QLineEdit* F::*e, TColuna::TModo modo = TColuna::Texto)
{
    TColuna r{c, modo};
    r.edit = e;
    return r;
}
TColuna SemMascara(const char* c, QLineEdit* F::*e) { return Texto(c, e, TColuna::SemMascara); }
// Takes an already built column by value and returns it with only the card flag added.
TColuna Cartao(TColuna c)
{
    c.cartao = true;
    return c;
}
TColuna Codigo(const char* c, TCodigoDescricao* F::*p)
{
    TColuna r{c, TColuna::Codigo};
    r.par = p;
    return r;
}
// Built as a Codigo so that par is set, then switched to Cidade. The estado value names the column
// whose stored value picks which city list is loaded.
TColuna Cidade(const char* c, TCodigoDescricao* F::*p, const char* estado)
{
    TColuna r = Codigo(c, p);
    r.modo = TColuna::Cidade;
    r.estado = estado;
    return r;
}
TColuna Data(const char* c, TEditData* F::*e)
{
    TColuna r{c, TColuna::Data};
    r.data = e;
    return r;
}
// Valor keeps the control's value as a double. Inteiro reuses this builder and stores an int.
TColuna Numero(const char* c, TEditNumerico* F::*e, TColuna::TModo modo = TColuna::Valor)
{
    TColuna r{c, modo};
    r.numero = e;
    return r;
}
TColuna Inteiro(const char* c, TEditNumerico* F::*e) { return Numero(c, e, TColuna::Inteiro); }
TColuna Caixa(const char* c, QCheckBox* F::*e, TDefCaixa def = TDefCaixa(QString(), QString()))
{
    TColuna r{c, TColuna::Caixa};
    r.caixa = e;
    r.defCaixa = std::move(def);
    return r;
}

// In the order they are shown: the person type before the document, the
// states before their cities.
const QList<TColuna>& Colunas()
{
    // The list is built once, on the first call, and both MostraColunas and LeColunas walk it. A
    // column added here is therefore both shown and saved, in this order.
    static const QList<TColuna> lista{
        Caixa("CLIBLOQUEADO", &F::CliBloqueado),
        Caixa("ATIVO", &F::Desativado, TDefCaixa(QString(), QString()).Guarda(QStringLiteral("N"), QStringLiteral("S"))),
        Data("DT_CADASTRO", &F::Dt_Cadastro),
        Data("DT_VALCAD", &F::Dt_ValCad),
        Texto("NOME", &F::Nome),
        Texto("NOMEFANTASIA", &F::NomeFantasia),
        Texto("ENDERECO", &F::Endereco),
        Texto("BAIRRO", &F::Bairro),
        Numero("LIMITECREDITO", &F::LimiteCredito),
        Inteiro("PRAZOPROTESTO", &F::PrazoProtesto),
        Texto("ESTADO", &F::Estado),
        Cidade("CODCIDADE", &F::ParCidade, "ESTADO"),
        SemMascara("CEP", &F::Cep),
        Caixa("MALADIRETAELETR", &F::MalaDiretaEletr, TDefCaixa(QString(), QString()).MarcadaSemValor()),
        Texto("PREFIXCELULAR", &F::PrefixCelular),
        Texto("CELULAR", &F::Celular),
        Texto("CONTATO", &F::Contato),
        Texto("PESSOA_FJ", &F::CodTipoPes),
        Texto("INSCEST", &F::InscEst),
        Texto("INSCMUNICIPAL", &F::InscMun),
        Codigo("CODCLASCLI", &F::ParClasCli),
        Codigo("CODSEGMENTO", &F::ParSegmento),
        Codigo("CODTRANSPT", &F::ParTranspt),
        Codigo("CODVENDEND1", &F::ParVendedor),
        Codigo("CODPRAZO", &F::ParPrazo),
        Codigo("CODTVENDA", &F::ParTVenda),
        Codigo("CODROTA", &F::ParRota),
        Texto("EMAIL", &F::EMail),
        Texto("HOMEPAGE", &F::HomePage),
        Data("DT_NASCIMENTO", &F::Dt_Nascimento),
        Inteiro("CARENCIADEBITOPDV", &F::CarenciaDebitoPDV),
        Numero("OUTRASDESPESASNF", &F::DespesasAcessorias),
        Caixa("RETEMPISCONFIS", &F::RetemPisConfis),
        Caixa("RETEMISS", &F::RetemIss),
        Caixa("PROTESTARCLIENTE", &F::ProtestarCliente),
        Caixa("OPTANTESIMPLES", &F::OptanteSimples),
        Texto("ENDERECOCOB", &F::EnderecoCob),
        Texto("BAIRROCOB", &F::BairroCob),
        Texto("ESTADOCOB", &F::EstadoCob),
        Cidade("CODCIDADECOB", &F::ParCidadeCob, "ESTADOCOB"),
        SemMascara("CEPCOB", &F::CepCob),
        Texto("ENDERECOENT", &F::EnderecoEnt),
        Texto("BAIRROENT", &F::BairroEnt),
        Texto("ESTADOENT", &F::EstadoEnt),
        Cidade("CODCIDADEENT", &F::ParCidadeEnt, "ESTADOENT"),
        SemMascara("CEPENT", &F::CepEnt),
        Cartao(Texto("CARTAO1", &F::CartaoCredito1)),
        Cartao(Texto("BANDEIRA1", &F::Bandeira1)),
        Cartao(Texto("VENCIMENTO1", &F::VencCartao1)),
        Cartao(Numero("LIMITE1", &F::LimiteCartao1)),
        Cartao(Texto("CARTAO2", &F::CartaoCredito2)),
        Cartao(Texto("BANDEIRA2", &F::Bandeira2)),
        Cartao(Texto("VENCIMENTO2", &F::VencCartao2)),
        Cartao(Numero("LIMITE2", &F::LimiteCartao2)),
    };
    return lista;
}

} // namespace colunascli

void TFCadClie::MostraColunas()
{
    using colunascli::TColuna;
    // A column missing from m_cliente gives an invalid QVariant, which becomes an empty string
    // here.
    auto texto = [this](const char* coluna) { return m_cliente.value(QString::fromLatin1(coluna)).toString().trimmed(); };
    for (const TColuna& c : colunascli::Colunas()) {
        // With TemCartoes false, the card columns are skipped here and in LeColunas, so they are
        // neither shown nor written.
        if (c.cartao && !TemCartoes)
            continue;
        const QVariant valor = m_cliente.value(QString::fromLatin1(c.coluna));
        switch (c.modo) {
        case TColuna::Texto:
        case TColuna::SemMascara:
            (this->*c.edit)->setText(texto(c.coluna));
            break;
        // The city list for the stored state is loaded first. The fallthrough then sets the code,
        // so the code is looked up in the list that was just loaded.
        case TColuna::Cidade:
            CarregaCidades(this->*c.par, texto(c.estado));
            [[fallthrough]];
        case TColuna::Codigo:
            (this->*c.par)->SetCodigo(texto(c.coluna));
            break;
        case TColuna::Data:
            (this->*c.data)->SetData(valor.toDateTime().date());
            break;
        case TColuna::Caixa:
            (this->*c.caixa)->setChecked(c.defCaixa.Marcada(texto(c.coluna)));
            break;
        case TColuna::Valor:
            (this->*c.numero)->SetValor(valor.toDouble());
            break;
        case TColuna::Inteiro:
            (this->*c.numero)->SetValor(valor.toInt());
            break;
        }
    }
}

void TFCadClie::LeColunas(QVariantMap& v) const
{
    using colunascli::TColuna;
    // Every column that is not skipped gets a key, even when its value is null, so the save
    // receives an explicit NULL for it.
    for (const TColuna& c : colunascli::Colunas()) {
        if (c.cartao && !TemCartoes)
            continue;
        QVariant valor;
        switch (c.modo) {
        case TColuna::Texto:
            valor = (this->*c.edit)->text().trimmed();
            break;
        case TColuna::SemMascara:
            // Only "-", "." and "/" are stripped. For example, "12.345-678" becomes "12345678".
            valor = (this->*c.edit)->text().remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/')).trimmed();
            break;
        case TColuna::Codigo:
        case TColuna::Cidade: {
            const QString codigo = (this->*c.par)->Codigo()->text().trimmed();
            // An empty code is sent as a null QVariant, so the column is written as NULL rather
            // than as an empty string.
            valor = codigo.isEmpty() ? QVariant() : QVariant(codigo);
            break;
        }
        case TColuna::Data: {
            const QDate d = (this->*c.data)->DataValor();
            // An invalid or empty date becomes a null value instead of a QDateTime.
            valor = d.isValid() ? QVariant(QDateTime(d, QTime())) : QVariant();
            break;
        }
        case TColuna::Caixa:
            valor = c.defCaixa.Texto((this->*c.caixa)->isChecked());
            break;
        case TColuna::Valor:
            valor = (this->*c.numero)->Valor();
            break;
        case TColuna::Inteiro:
            // The cast truncates toward zero. For example, 12.9 is stored as 12 and -3.7 as -3.
            valor = int((this->*c.numero)->Valor());
            break;
        }
        // insert replaces a key that is already in v.
        v.insert(QString::fromLatin1(c.coluna), valor);
    }
}
