#include "registers/commercial/RegrasCdVende.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"

TConferenciaDocumentoVendedor FConfereDocumentoVendedor(const QString& digitos, const QString& tipo, bool inclusao,
                                                        const QString& gravado, const QString& bloqueio,
                                                        const std::function<bool(const QString&)>& cadastrado)
{
    using C = TConferenciaDocumentoVendedor;
    C r;
    if (digitos.isEmpty()) {
        r.Fim = C::Branco;
        r.Mensagem = QStringLiteral("O CNPJ/CPF não pode ficar em branco!");
        return r;
    }
    const bool incompleto = (tipo == QStringLiteral("F") && digitos.size() < 11)
                            || (tipo == QStringLiteral("J") && digitos.size() < 14)
                            || (digitos.size() != 11 && digitos.size() != 14);
    if (incompleto) {
        r.Fim = C::Recusa;
        r.Mensagem = QStringLiteral("CNPJ/CPF incompleto!");
        r.Titulo = QStringLiteral("Atenção");
        return r;
    }
    r.TipoPessoa = digitos.size() == 11 ? QStringLiteral("F") : QStringLiteral("J");
    if (!ValidaCpfCnpj(digitos, r.TipoPessoa)) {
        r.Fim = C::Recusa;
        r.Mensagem = r.TipoPessoa == QStringLiteral("F") ? QStringLiteral("CPF Inválido!") : QStringLiteral("CGC Inválido!");
        r.Titulo = QStringLiteral("Atenção");
        return r;
    }
    r.SoDigitos = true;
    if ((inclusao || digitos != gravado) && cadastrado(digitos)) {
        r.Mensagem = QStringLiteral("CPF/CNPJ já cadastrado!");
        if (bloqueio != QStringLiteral("1"))
            r.Fim = C::Recusa;
    }
    return r;
}

QString FHoraVendedorMostrada(const QString& gravada)
{
    const QString h = ZeroEsquerda(gravada.trimmed(), 6);
    return h.left(2) + QLatin1Char(':') + h.mid(2, 2) + QLatin1Char(':') + h.mid(4, 2);
}

QString FHoraVendedorGravada(const QString& digitada)
{
    QString h = digitada.trimmed().remove(QLatin1Char(':')).remove(QLatin1Char(' '));
    return ZeroEsquerda(h, 6);
}

QString FTipoVendedorMostrado(const QString& gravado)
{
    const QString tipo = gravado.trimmed();
    return tipo.isEmpty() || !QStringLiteral("ACSR").contains(tipo) ? QStringLiteral("V") : tipo;
}

QString FTipoPessoaDoDocumento(const QString& documento)
{
    const qsizetype n = documento.trimmed().size();
    return n == 11 ? QStringLiteral("F") : n == 14 ? QStringLiteral("J") : QString();
}
