-- The empty collection of kind 40: "Collection_spectro_modèle.mdb".
-- Columns in the order of the row's field exchange; single-precision values are kept as doubles.
CREATE TABLE [Collection] (
    [ID] INTEGER NOT NULL UNIQUE,
    [Nom] TEXT NOT NULL DEFAULT '',
    [Chemin] TEXT NOT NULL DEFAULT '',
    [Auteur] TEXT NOT NULL DEFAULT '',
    [Cache] SMALLINT NOT NULL DEFAULT 0,
    [Origine] TEXT NOT NULL DEFAULT '',
    [TypeQuantite] SMALLINT NOT NULL DEFAULT 0,
    [Quantite] DOUBLE NOT NULL DEFAULT 0,
    [LambdaMin] DOUBLE NOT NULL DEFAULT 0,
    [LambdaMax] DOUBLE NOT NULL DEFAULT 0,
    [LambdaPas] DOUBLE NOT NULL DEFAULT 0,
    [TypeData] SMALLINT NOT NULL DEFAULT 0,
    [pKa] DOUBLE NOT NULL DEFAULT 0,
    [Spectre] TEXT NOT NULL DEFAULT '',
    [Message] TEXT NOT NULL DEFAULT '',
    [MessageCache] TEXT NOT NULL DEFAULT '',
    [MessageAlerte] TEXT NOT NULL DEFAULT ''
);
INSERT INTO [Info] ([Identificateur], [Version]) VALUES (40, 1);
