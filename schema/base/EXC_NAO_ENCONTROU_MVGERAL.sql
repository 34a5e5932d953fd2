CREATE EXCEPTION NAO_ENCONTROU_MVGERAL 'Exceção MvGeral01: Não encontrou a movimentação na MvGeral !';
